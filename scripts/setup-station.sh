#!/usr/bin/env bash
# Prepares a station to run Kestro on an embedded database, once:
#
#   setup-station.sh INSTALLATION BIN
#
#   INSTALLATION/data/KESTRO.FDB  the database, with its tables and initial
#                                 rows but no user (Kestro asks for the first
#                                 manager)
#   INSTALLATION/data/backup/     where the backup script writes its copies
#   BIN/KESTRO.INI                the configuration beside the program
#   BIN/tvKestroBKP.sh            a link to INSTALLATION/packaging/tvKestroBKP.sh,
#                                 to run the backup by hand or from cron
#
# BIN holds kestro-admin. Run again, it creates nothing that exists. The
# database, its copies and KESTRO.INI (which may hold a server password) are
# the station user's alone: their folders are 0700 and KESTRO.INI 0600, also
# when an earlier run left them open to others.
set -euo pipefail
here=$(cd "$1" && pwd)
bin=$(cd "$2" && pwd)
umask 077

mkdir -p "$here/data/backup"
chmod 700 "$here/data" "$here/data/backup"
if [ ! -f "$here/data/KESTRO.FDB" ]; then
  "$bin/kestro-admin" create-database "$here/data/KESTRO.FDB"
fi
if [ ! -f "$bin/KESTRO.INI" ]; then
  cat > "$bin/KESTRO.INI" <<INI
[DADOS]
SERVIDOR=$here/data/KESTRO.FDB
PASTA=$here/packaging
PASTA_BACKUP=$here/data/backup
COPIAS_BACKUP=10
SUPORTE=Telvarion TI
INI
fi
chmod 600 "$bin/KESTRO.INI"
ln -sfn "$here/packaging/tvKestroBKP.sh" "$bin/tvKestroBKP.sh"

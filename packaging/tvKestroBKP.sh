#!/bin/bash
#
# tvKestroBKP.sh - backup of the Kestro database.
#
# Kestro starts this script, without parameters and without waiting for it,
# when a cashier closes the cash and from "Opções / Backup". It can also be
# run by hand or from cron. It reads KESTRO.INI from its own folder (or the
# file named by $KESTRO_INI), section [DADOS]:
#
#   SERVIDOR       the database, as Kestro opens it: a plain path (embedded
#                  engine) or host:/path, host/port:/path (Firebird server)
#   USUARIO        Firebird login                    (default SYSDBA)
#   SENHA          its password                      (default plivorank)
#   PASTA_BACKUP   where the copies go               (default: the folder
#                  "backup" beside this script; relative to it when relative)
#   COPIAS_BACKUP  how many copies to keep           (default 10)
#
# Each run writes PASTA_BACKUP/KESTRO-YYYYMMDD-HHMMSS.fbk with gbak, removes
# the oldest copies beyond COPIAS_BACKUP, appends what happened to
# PASTA_BACKUP/backup.log and exits non-zero when the copy failed. The copies
# hold every client's documents and address and the users' password hashes:
# they, the log and their folder are for the owner's eyes only (0600, 0700).
# Started by Kestro it inherits FIREBIRD, which lets gbak read an embedded
# database that Kestro has open.
#
# RESTORING A COPY
#   1. Close Kestro on every station.
#   2. Restore the chosen copy into a NEW file (never over the database in use):
#          gbak -c /caminho/backup/KESTRO-20260421-183000.fbk /caminho/KESTRO-RESTAURADO.fdb
#      (for a Firebird server add -user SYSDBA and set ISC_PASSWORD, or restore
#      to host:/path).
#   3. Point SERVIDOR in KESTRO.INI at the restored file (keep the old file
#      until the restored one has been checked), then start Kestro.

set -u
set -o pipefail
umask 077

script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ini_file=${KESTRO_INI:-$script_dir/KESTRO.INI}

# Prints the value of KEY in section [SECTION] of an INI file written on
# Windows or Linux: names in any case, CRLF line ends, blanks around "=",
# comments with ";" or "#". The value is everything after the first "=".
ini_value() {
    local file=$1 section=$2 key=$3
    [ -r "$file" ] || return 0
    awk -v want_section="$section" -v want_key="$key" '
        function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
        BEGIN { want_section = toupper(want_section); want_key = toupper(want_key) }
        {
            sub(/\r$/, "")
            if (NR == 1) sub(/^\xef\xbb\xbf/, "")
            line = trim($0)
            if (line == "" || line ~ /^[;#]/) next
            if (line ~ /^\[.*\]$/) {
                in_section = (toupper(trim(substr(line, 2, length(line) - 2))) == want_section)
                next
            }
            if (!in_section) next
            eq = index(line, "=")
            if (eq == 0) next
            if (toupper(trim(substr(line, 1, eq - 1))) == want_key) {
                print trim(substr(line, eq + 1))
                exit
            }
        }' "$file"
}

setting() {
    local value
    value=$(ini_value "$ini_file" DADOS "$1")
    printf '%s' "${value:-$2}"
}

database=$(setting SERVIDOR "")
db_user=$(setting USUARIO SYSDBA)
db_password=$(setting SENHA plivorank)
backup_dir=$(setting PASTA_BACKUP "$script_dir/backup")
copies=$(setting COPIAS_BACKUP 10)

case $backup_dir in
    /*) ;;
    *) backup_dir=$script_dir/$backup_dir ;;
esac

if ! mkdir -p "$backup_dir" 2>/dev/null || [ ! -w "$backup_dir" ]; then
    echo "tvKestroBKP: sem permissão de escrita na pasta de backup $backup_dir" >&2
    exit 3
fi
log_file=$backup_dir/backup.log
# Copies and logs written before the rule above are taken back too.
[ -O "$backup_dir" ] && chmod 700 -- "$backup_dir"
for file in "$log_file" "$backup_dir"/KESTRO-*.fbk; do
    if [ -O "$file" ]; then chmod 600 -- "$file"; fi
done

log() {
    printf '%s  %s\n' "$(date '+%Y-%m-%d %H:%M:%S')" "$*" >>"$log_file"
}

fail() {
    log "ERRO: $1"
    exit "${2:-1}"
}

[ -r "$ini_file" ] || fail "arquivo de configuração não encontrado: $ini_file" 2
[ -n "$database" ] || fail "SERVIDOR não definido em [DADOS] de $ini_file" 2
case $copies in
    '' | *[!0-9]* | 0) fail "COPIAS_BACKUP deve ser um número maior que zero (lido: '$copies')" 2 ;;
esac
gbak=$(command -v gbak || true)
[ -n "$gbak" ] || fail "gbak não encontrado (pacote firebird3.0-utils)" 3

# Two requests close together (cash closing, then the backup window) must not
# write at the same time; the second one waits for the first.
exec 9>>"$backup_dir/.backup.lock"
if command -v flock >/dev/null; then
    flock 9
fi

# One copy per second at most: the names must stay in date order.
target=$backup_dir/KESTRO-$(date '+%Y%m%d-%H%M%S').fbk
while [ -e "$target" ]; do
    sleep 1
    target=$backup_dir/KESTRO-$(date '+%Y%m%d-%H%M%S').fbk
done
# gbak writes into a name that is never taken for a copy, so a backup that
# breaks half way can neither be restored by mistake nor push out a good copy.
partial=$target.part

log "início: $database -> $target"
started=$SECONDS
# The password travels in the environment, never on the command line, where
# any user of the machine could read it.
if ! output=$(ISC_USER=$db_user ISC_PASSWORD=$db_password "$gbak" -b -g "$database" "$partial" 2>&1); then
    rm -f "$partial"
    [ -n "$output" ] && log "$output"
    fail "gbak falhou; nenhuma cópia foi feita" 1
fi
[ -n "$output" ] && log "$output"
if [ ! -s "$partial" ] || ! mv -f "$partial" "$target"; then
    rm -f "$partial"
    fail "a cópia não foi gravada em $target" 1
fi
log "concluído em $((SECONDS - started)) s: $target ($(du -h "$target" | cut -f1))"

# Names sort by their date, so everything before the last $copies names goes.
shopt -s nullglob
LC_ALL=C
existing=("$backup_dir"/KESTRO-*.fbk)
excess=$((${#existing[@]} - copies))
for ((i = 0; i < excess; i++)); do
    rm -f "${existing[i]}" && log "cópia antiga removida: ${existing[i]}"
done

exit 0

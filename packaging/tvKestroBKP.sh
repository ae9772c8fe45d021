#!/bin/bash
#
# tvKestroBKP.sh - backup of the Kestro database.
#
# Kestro starts this script, without parameters and without waiting for it,
# when a cashier closes the cash and from "Opções / Backup". It can also be
# run by hand or from cron, also while Kestro is open, by the user who runs
# Kestro. It reads the KESTRO.INI beside the path it is started by (so a link
# to it beside KESTRO.INI will do), or the file named by $KESTRO_INI, section
# [DADOS]:
#
#   SERVIDOR       the database, as Kestro opens it: a plain path (embedded
#                  engine) or host:/path, host/port:/path (Firebird server)
#   USUARIO        Firebird login                    (default SYSDBA)
#   SENHA          its password                      (default plivorank)
#   PASTA_BACKUP   where the copies go               (default: the folder
#                  "backup" beside this script; relative to it when relative)
#   COPIAS_BACKUP  how many copies to keep           (default 10)
#
# Each run writes PASTA_BACKUP/KESTRO-YYYYMMDD-HHMMSS.fbk with gbak, checks it
# (kestro-admin check-copy restores it into a temporary file and compares
# every table's rows with gbak's counts of the database at the copy's moment),
# keeps it only if it checks, removes the oldest copies beyond COPIAS_BACKUP,
# appends what happened to PASTA_BACKUP/backup.log and exits non-zero when the
# copy failed. A failed run also leaves its reason in BACKUP-FALHOU.TXT beside
# KESTRO.INI, which Kestro shows to the operator (a good copy removes it).
# What a run that was killed half-way left (a .fbk.part, a check's folder, an
# engine folder in the temporary folder) is removed by the next run. The copies
# hold every client's documents and address and the users' password hashes:
# they, the log and their folder are for the owner's eyes only (0600, 0700).
#
# An embedded database (a plain path) is read with the engine set up as Kestro
# sets it up for itself: in its shared-file mode, with the lock files in the
# folder "firebird-lock" beside the database, where every process that opens
# the file meets the others. Started by Kestro the script inherits that setup
# (FIREBIRD, FIREBIRD_LOCK); otherwise it makes the same one.
#
# RESTORING A COPY
#   1. Close Kestro on every station.
#   2. kestro-admin restore /caminho/backup/KESTRO-20260421-183000.fbk /caminho/KESTRO.FDB
#      It refuses a database still in use, restores the copy beside it, checks
#      every table's rows and only then puts it in the database's place, with
#      the database's own permissions; the database it replaces is kept as
#      KESTRO.FDB.anterior-DATA.
#   3. Start Kestro.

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

# Kestro shows this file's text to the operator and removes it.
notice_file=$(dirname -- "$ini_file")/BACKUP-FALHOU.TXT

fail() {
    log "ERRO: $1"
    printf '%s  %s\n' "$(date '+%d/%m/%Y %H:%M:%S')" "$1" >"$notice_file.tmp" 2>/dev/null &&
        mv -f -- "$notice_file.tmp" "$notice_file" 2>/dev/null
    exit "${2:-1}"
}

[ -r "$ini_file" ] || fail "arquivo de configuração não encontrado: $ini_file" 2
[ -n "$database" ] || fail "SERVIDOR não definido em [DADOS] de $ini_file" 2
case $copies in
    '' | *[!0-9]* | 0) fail "COPIAS_BACKUP deve ser um número maior que zero (lido: '$copies')" 2 ;;
esac
gbak=$(command -v gbak || true)
[ -n "$gbak" ] || fail "gbak não encontrado (pacote firebird3.0-utils)" 3

# The same rules as src/data/EmbeddedEngine.cpp.
engine_root=
# shellcheck disable=SC2317  # called by the trap
remove_engine_root() {
    if [ -n "$engine_root" ]; then rm -rf -- "$engine_root"; fi
}
trap remove_engine_root EXIT

is_local_database() {
    # "host:/path" and "host/port:/path" name a server.
    local before_colon=${1%%:*}
    [ "$before_colon" = "$1" ] || [ ${#before_colon} -eq 1 ]
}

prepare_lock_folder() {
    local resolved folder reference owner
    resolved=$(readlink -f -- "$database") || fail "pasta do banco de dados não encontrada: $database" 2
    folder=$(dirname -- "$resolved")
    [ -d "$folder" ] || fail "pasta do banco de dados não encontrada: $folder" 2
    reference=$resolved
    [ -e "$reference" ] || reference=$folder
    FIREBIRD_LOCK=$folder/firebird-lock
    if mkdir -m 700 -- "$FIREBIRD_LOCK" 2>/dev/null; then
        # Whoever may write the database may take its locks.
        if [ -n "$(find "$reference" -maxdepth 0 -perm -g=w)" ] &&
            chgrp -- "$(stat -c %g -- "$reference")" "$FIREBIRD_LOCK" 2>/dev/null; then
            chmod 2770 -- "$FIREBIRD_LOCK"
        fi
    fi
    owner=$(stat -c %u -- "$FIREBIRD_LOCK" 2>/dev/null)
    if [ -L "$FIREBIRD_LOCK" ] || [ ! -d "$FIREBIRD_LOCK" ] ||
        [ -n "$(find "$FIREBIRD_LOCK" -maxdepth 0 -perm -o=w)" ] ||
        { [ "$owner" != "$(id -u)" ] && [ "$owner" != 0 ] && [ "$owner" != "$(stat -c %u -- "$reference")" ]; }; then
        fail "a pasta de travas $FIREBIRD_LOCK não pode ser usada: ela deve ser uma pasta (não um atalho) do dono do banco de dados, que os outros usuários não possam alterar" 3
    fi
    export FIREBIRD_LOCK
}

prepare_engine_root() {
    local engine='' candidate entry
    for candidate in /usr/lib/*/firebird/3.0 /usr/lib/firebird/3.0 /opt/firebird; do
        if [ -f "$candidate/plugins/libEngine12.so" ]; then
            engine=$candidate
            break
        fi
    done
    [ -n "$engine" ] || fail "motor do Firebird não encontrado (pacote firebird3.0-server-core)" 3
    # Engine folders of runs that were killed: their process is gone.
    local stale pid
    for stale in "${TMPDIR:-/tmp}"/kestro-backup-*; do
        [ -d "$stale" ] && [ ! -L "$stale" ] && [ -O "$stale" ] || continue
        pid=$(cat -- "$stale/.pid" 2>/dev/null)
        case $pid in '' | *[!0-9]* | 0 | 1) pid= ;; esac
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then continue; fi
        [ -n "$pid" ] || [ -n "$(find "$stale" -maxdepth 0 -mmin +1440)" ] || continue
        rm -rf -- "$stale"
    done
    engine_root=$(mktemp -d "${TMPDIR:-/tmp}/kestro-backup-XXXXXX") || fail "não foi possível criar uma pasta temporária" 3
    echo $$ >"$engine_root/.pid"
    for entry in "$engine"/*; do
        case ${entry##*/} in
            firebird.conf) ;;
            # The character-set module is refused when reached through a link.
            intl) mkdir -- "$engine_root/intl" && cp -L -- "$entry"/* "$engine_root/intl/" ;;
            *) ln -s -- "$entry" "$engine_root/${entry##*/}" ;;
        esac || fail "não foi possível preparar o motor do Firebird em $engine_root" 3
    done
    printf '# Written by tvKestroBKP.sh: several processes may share one database file.\nServerMode = SuperClassic\n' \
        >"$engine_root/firebird.conf" || fail "não foi possível preparar o motor do Firebird em $engine_root" 3
    export FIREBIRD=$engine_root
}

# A station's own login (kestro-admin create-station-login) may not read a
# whole database: the copies of a database on a server are made on the
# server, by this script run there (from cron) with SYSDBA's login.
if ! is_local_database "$database" && [ "$(printf '%s' "$db_user" | tr '[:lower:]' '[:upper:]')" != SYSDBA ]; then
    log "nada a fazer nesta estação: o login $db_user é de estação; a cópia do banco $database é feita no servidor, com o login SYSDBA"
    exit 0
fi

if is_local_database "$database"; then
    [ -n "${FIREBIRD_LOCK:-}" ] || prepare_lock_folder
    [ -n "${FIREBIRD:-}" ] || prepare_engine_root
fi

# Two requests close together (cash closing, then the backup window) must not
# write at the same time; the second one waits for the first.
exec 9>>"$backup_dir/.backup.lock"
if command -v flock >/dev/null; then
    flock 9
fi

# What a killed run left: no other run is writing now (the lock above).
shopt -s nullglob
for stale in "$backup_dir"/KESTRO-*.fbk.part "$backup_dir"/KESTRO-*.fbk.part.log; do
    rm -f -- "$stale" && log "resto de uma cópia interrompida removido: $stale"
done
for stale in "$backup_dir"/.kestro-verificacao-*; do
    [ -d "$stale" ] && [ ! -L "$stale" ] && rm -rf -- "$stale" && log "resto de uma verificação interrompida removido: $stale"
done
shopt -u nullglob

# The copy is checked by kestro-admin: the one Kestro names, the one beside
# this script (as a station's folder has it) or the installed one.
kestro_admin=${KESTRO_ADMIN:-}
[ -n "$kestro_admin" ] || { [ -x "$script_dir/kestro-admin" ] && kestro_admin=$script_dir/kestro-admin; }
[ -n "$kestro_admin" ] || kestro_admin=$(command -v kestro-admin || true)
[ -n "$kestro_admin" ] && [ -x "$kestro_admin" ] || fail "kestro-admin não encontrado: a cópia não pode ser verificada" 3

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
# gbak's counts of every table, at the copy's moment, for the check.
counts=$partial.log
# The password travels in the environment, never on the command line, where
# any user of the machine could read it.
if ! ISC_USER=$db_user ISC_PASSWORD=$db_password "$gbak" -b -g -v "$database" "$partial" </dev/null >"$counts" 2>&1; then
    grep -v '^gbak: *\(writing\|[0-9]* records written\)' "$counts" | tail -n 20 >>"$log_file"
    rm -f -- "$partial" "$counts"
    fail "gbak falhou; nenhuma cópia foi feita" 1
fi
if [ ! -s "$partial" ]; then
    rm -f -- "$partial" "$counts"
    fail "a cópia não foi gravada em $target" 1
fi
if ! check=$(KESTRO_DB_USER=$db_user KESTRO_DB_PASSWORD=$db_password "$kestro_admin" check-copy "$partial" --backup-log "$counts" </dev/null 2>&1); then
    rm -f -- "$partial" "$counts"
    [ -n "$check" ] && log "$check"
    fail "a cópia não confere com o banco e não foi guardada: $(printf '%s' "$check" | tr '\n' ' ')" 1
fi
rm -f -- "$counts"
log "$check"
if ! mv -f -- "$partial" "$target"; then
    rm -f -- "$partial"
    fail "a cópia não foi gravada em $target" 1
fi
rm -f -- "$notice_file"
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

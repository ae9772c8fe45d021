#!/usr/bin/env bash
# A Firebird server of the test run's own, for the tests in which several
# stations share one database:
#
#   scripts/test-firebird-server.sh start DIR   starts it; prints the lines to eval:
#       export KESTRO_TEST_SERVER=127.0.0.1/PORT
#       export KESTRO_TEST_SERVER_PASSWORD=...
#   scripts/test-firebird-server.sh stop DIR    stops it (also when it is gone already)
#
# Everything lives in DIR (mode 0700): the engine's folder with a firebird.conf
# of its own (loopback only, a free port, a security database of its own), that
# security database with a SYSDBA password made up for this run, the lock and
# temporary folders, and the server's pid. Nothing of the machine's own Firebird
# setup is read, changed or started: the system's security database, its
# firebird.conf and its service are never touched.
#
# The server program comes from Debian's firebird3.0-server. Where that package
# is not installed (installing it would also start the system's service), its
# files are unpacked into build/firebird-server, without installing it.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
engine=/usr/lib/x86_64-linux-gnu/firebird/3.0
[ -d "$engine" ] || engine=/usr/lib/firebird/3.0

usage() {
    echo "Uso: $0 start|stop PASTA" >&2
    exit 2
}

server_program() {
    if [ -x /usr/sbin/firebird ]; then
        echo /usr/sbin/firebird
        return
    fi
    local unpacked="$here/build/firebird-server"
    local version
    version="$(dpkg-query -W -f='${Version}' firebird3.0-server-core)"
    if [ ! -x "$unpacked/usr/sbin/firebird" ] || [ "$(cat "$unpacked/version" 2>/dev/null)" != "$version" ]; then
        local download
        download="$(mktemp -d)"
        # apt-get download runs as the calling user; the package lists may be
        # missing on a fresh machine.
        if ! (cd "$download" && apt-get download -qq "firebird3.0-server=$version" >/dev/null 2>&1); then
            local sudo_cmd=()
            [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
            "${sudo_cmd[@]}" apt-get update -qq
            (cd "$download" && apt-get download -qq "firebird3.0-server=$version" >/dev/null)
        fi
        rm -rf "$unpacked"
        mkdir -p "$unpacked"
        dpkg-deb -x "$download"/firebird3.0-server_*.deb "$unpacked"
        echo "$version" >"$unpacked/version"
        rm -rf "$download"
    fi
    echo "$unpacked/usr/sbin/firebird"
}

port_in_use() {
    # A connection that succeeds means someone listens there.
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

start() {
    local dir="$1"
    mkdir -p "$dir"
    chmod 0700 "$dir"
    local root="$dir/root"
    rm -rf "$root" "$dir/lock" "$dir/tmp"
    mkdir -p "$root/intl" "$dir/lock" "$dir/tmp"
    local entry
    for entry in firebird.msg plugins plugins.conf lib UDF; do
        [ -e "$engine/$entry" ] && ln -s "$engine/$entry" "$root/$entry"
    done
    # The character-set module is refused when reached through a link.
    cp "$engine"/intl/* "$root/intl/"

    local password
    password="$(head -c 18 /dev/urandom | base64 | tr -d '/+=' | head -c 20)"
    local security="$dir/security3.fdb"
    rm -f "$security"
    cat >"$root/databases.conf" <<EOF
security.db = $security
{
	RemoteAccess = false
}
EOF
    export FIREBIRD="$root" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp"
    write_conf "$root" 0 "$security"
    # The security database, made with the embedded engine before any server runs.
    printf "create database '%s' user 'SYSDBA';\ncreate user SYSDBA password '%s' using plugin Srp;\ncommit;\n" \
        "$security" "$password" | isql-fb -q -bail >"$dir/setup.log" 2>&1 || {
        cat "$dir/setup.log" >&2
        echo "Não foi possível criar o banco de segurança do servidor de testes." >&2
        exit 1
    }

    local program
    program="$(server_program)"
    local attempt port pid
    for attempt in $(seq 1 20); do
        port=$((20000 + RANDOM % 20000))
        port_in_use "$port" && continue
        write_conf "$root" "$port" "$security"
        setsid "$program" </dev/null >"$dir/server.log" 2>&1 &
        pid=$!
        echo "$pid" >"$dir/pid"
        # Up when it accepts a connection on its port; gone when it could not
        # take the port after all (someone took it in between).
        local waited
        for waited in $(seq 1 300); do
            if ! kill -0 "$pid" 2>/dev/null; then
                break
            fi
            if port_in_use "$port"; then
                echo "export KESTRO_TEST_SERVER=127.0.0.1/$port"
                echo "export KESTRO_TEST_SERVER_PASSWORD=$password"
                return 0
            fi
            sleep 0.1
        done
        stop "$dir"
    done
    cat "$dir/server.log" >&2 || true
    echo "O servidor Firebird de testes não subiu." >&2
    exit 1
}

write_conf() {
    local root="$1" port="$2" security="$3"
    cat >"$root/firebird.conf" <<EOF
# The test run's own server: loopback only, its own port and security database.
ServerMode = Super
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $security
AuthServer = Srp
UserManager = Srp
UdfAccess = None
EOF
}

stop() {
    local dir="$1"
    [ -f "$dir/pid" ] || return 0
    local pid
    pid="$(cat "$dir/pid")"
    rm -f "$dir/pid"
    kill -0 "$pid" 2>/dev/null || return 0
    # Only our own server: the process started from this folder's engine.
    grep -qa "FIREBIRD=$dir/root" "/proc/$pid/environ" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    local waited
    for waited in $(seq 1 200); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}

[ $# -eq 2 ] || usage
case "$1" in
start) start "$2" ;;
stop) stop "$2" ;;
*) usage ;;
esac

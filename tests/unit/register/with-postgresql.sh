#!/usr/bin/env bash
# with-postgresql.sh COMMAND...: runs the command beside a PostgreSQL server of its own, made for
# the run in a temporary data folder (initdb, pg_ctl) from Debian's postgresql package, reached
# only through a socket in a folder of its own (no TCP port is opened, so it meets no other
# server). The command finds it in QUVENA_TEST_PG_SOCKET, QUVENA_TEST_PG_PORT and
# QUVENA_TEST_PG_USER. initdb and the server refuse to run as root: as root they run as the
# postgres account, in a folder it owns. Where no server can be started the command runs without
# those variables, and its PostgreSQL cases say why they were skipped (with
# QUVENA_REQUIRE_POSTGRESQL=1, as CI sets it, the run fails instead). The server is stopped
# and its folder removed however the command ends.
set -uo pipefail

bin=${QUVENA_PG_BIN:-}
if [ -z "$bin" ]; then
    for candidate in /usr/lib/postgresql/*/bin; do
        [ -x "$candidate/initdb" ] && bin=$candidate
    done
fi

as_server=()
folder=
skip() {
    echo "with-postgresql.sh: no PostgreSQL server for the tests: $1" >&2
    # CI must run the PostgreSQL cases: a skip there would prove nothing.
    if [ "${QUVENA_REQUIRE_POSTGRESQL:-}" = 1 ]; then
        [ -n "$folder" ] && rm -rf "$folder"
        exit 1
    fi
    export QUVENA_TEST_PG_SKIPPED="$1"
    [ -n "$folder" ] && rm -rf "$folder"
    shift
    exec "$@"
}

start() {
    [ -n "$bin" ] || { echo "initdb not found (Debian package postgresql)"; return 1; }
    if [ "$(id -u)" -eq 0 ]; then
        id postgres >/dev/null 2>&1 || { echo "no postgres account to run the server as"; return 1; }
        as_server=(runuser -u postgres --)
    fi
    folder=$(mktemp -d /tmp/quvena-pg-XXXXXX) || return 1
    mkdir -p "$folder/data" "$folder/socket"
    [ ${#as_server[@]} -eq 0 ] || chown -R postgres: "$folder"
    chmod 700 "$folder/data"
    "${as_server[@]}" "$bin/initdb" -D "$folder/data" -U quvena_test -A trust -E UTF8 --locale=C.UTF-8 \
        >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log"; echo "initdb failed"; return 1; }
    "${as_server[@]}" "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
        -o "-k $folder/socket -c listen_addresses= -p 5432 -c max_connections=100 -c fsync=off" start \
        >/dev/null 2>&1 || { cat "$folder/server.log"; echo "the server did not start"; return 1; }
    chmod 755 "$folder" "$folder/socket"
    return 0
}

stop() {
    "${as_server[@]}" "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1
    rm -rf "$folder"
}

log=$(mktemp /tmp/quvena-pg-start-XXXXXX.log)
if ! start >"$log" 2>&1; then
    reason=$(tail -n 1 "$log")
    cat "$log" >&2
    rm -f "$log"
    skip "$reason" "$@"
fi
rm -f "$log"
trap stop EXIT
export QUVENA_TEST_PG_SOCKET=$folder/socket QUVENA_TEST_PG_PORT=5432 QUVENA_TEST_PG_USER=quvena_test
"$@"

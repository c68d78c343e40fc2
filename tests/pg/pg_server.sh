#!/usr/bin/env bash
# A throw-away PostgreSQL server for one test run.
#   pg_server.sh start <dir>   initdb into <dir>/data, start on a unix socket
#                              in <dir>; writes the location to <dir>/location
#   pg_server.sh stop <dir>    stops the server and removes <dir>
# PostgreSQL refuses to run as root: as root the server runs as the system
# user "postgres", which owns <dir>. The database user is "kx" with password
# authentication, the password given through a password file (<dir>/pgpass),
# as a shared installation gives it.
set -euo pipefail

cmd=${1:?start or stop}
dir=${2:?folder}
# The server's user may not enter the caller's folder.
cd /

bin=""
for candidate in /usr/lib/postgresql/*/bin; do
  [ -x "$candidate/pg_ctl" ] && bin=$candidate
done
if [ -z "$bin" ]; then
  echo "pg_server.sh: no PostgreSQL server installed (./setup installs it)" >&2
  exit 1
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

case "$cmd" in
  start)
    if [ -f "$dir/data/postmaster.pid" ]; then as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true; fi
    rm -rf "$dir"
    mkdir -p "$dir"
    chmod 755 "$dir"
    password="kx-test-$$-$RANDOM$RANDOM"
    printf '%s\n' "$password" >"$dir/pwfile"
    if [ "$(id -u)" -eq 0 ]; then chown -R postgres: "$dir"; fi
    as_owner "$bin/initdb" -D "$dir/data" -U kx --pwfile="$dir/pwfile" -A md5 \
      -E UTF8 --locale=C >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    rm -f "$dir/pwfile"
    # Quick and throw-away: no durability; a unix socket in the folder only.
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 start \
      -o "-k $dir -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200 -c shared_buffers=64MB -c max_locks_per_transaction=256" \
      >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    # The password file is the test user's own (libpq ignores one that others may read).
    umask 077
    printf '*:*:*:kx:%s\n' "$password" >"$dir/pgpass"
    if [ "$(id -u)" -eq 0 ]; then chown root: "$dir/pgpass"; fi
    chmod 600 "$dir/pgpass"
    # The tests connect thousands of times: the password stored for the quick
    # md5 exchange instead of the slow SCRAM one (a throw-away server only).
    PGPASSFILE="$dir/pgpass" "$bin/psql" -X -q -h "$dir" -U kx -d postgres \
      -c "SET password_encryption = 'md5'" -c "ALTER ROLE kx PASSWORD '$password'" >/dev/null
    printf 'postgresql:host=%s port=5432 user=kx\n' "$dir" >"$dir/location"
    ;;
  stop)
    if [ -f "$dir/data/postmaster.pid" ]; then
      as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 ||
        as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
  *)
    echo "pg_server.sh: start or stop" >&2
    exit 1
    ;;
esac

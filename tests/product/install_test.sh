#!/usr/bin/env bash
# usage: install_test.sh BUILD_FOLDER
# Installs the program under a prefix with a space in its name and makes the prefix read-only. Then
# a fresh user starts it as the desktop's menu would, on an example, and quits it from its menu.
# Nothing may be written into the prefix, and the user's state goes to their configuration folder.
# Run by root, the user is "nobody", for whom the prefix really cannot be written.
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
chmod 755 "$work"
prefix="$work/the prefix"
config="$work/config"
server=

finish() {
    [[ -z $server ]] || kill "$server" 2>/dev/null || true
    chmod -R u+w "$work"
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/quindarvel.desktop"
icon=$(sed -n 's/^Icon=//p' "$entry")
[[ -f $icon ]] || fail "the menu entry's icon $icon is not installed"
# The entry's Exec line quotes the program; this prefix has no character that needs escaping.
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[[ $exec_line == '"'*'" %F' ]] || fail "unexpected Exec line: $exec_line"
program=${exec_line#\"}
program=${program%\" %F}
[[ -x $program ]] || fail "the menu entry's program $program cannot be run"
example=$(find "$prefix/lib/quindarvel/examples" -name '*.cct' | sort | head -n 1)
[[ -n $example ]] || fail "no example is installed beside the program"

chmod -R a-w "$prefix"
listing() { find "$prefix" -printf '%p %s %T@\n' | sort; }
before=$(listing)

mkdir "$config" "$work/runtime"
chmod 700 "$work/runtime"
as_user=()
if ((EUID == 0)); then
    chown nobody "$config" "$work/runtime"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

# The server picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
server=$!
for _ in $(seq 40); do
    [[ -s $work/display ]] && break
    sleep 0.5
done
[[ -s $work/display ]] || fail "Xvfb did not start"
export DISPLAY=:$(<"$work/display")

# Under the sanitizers, leaks of the system's libraries are theirs.
printf 'leak:libfontconfig\nleak:libdbus-1\n' >"$work/leaks"
cd "$work"
"${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$config" XDG_CONFIG_HOME="$config" \
    XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$DISPLAY" \
    LSAN_OPTIONS="suppressions=$work/leaks:print_suppressions=0" "$program" "$example" &
started=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quindarvel' | head -n 1) ||
    fail "the program's window did not appear"
sleep 2
# File, then its last item, Exit. An alert left open would keep the menu from working.
xdotool mousemove --window "$window" 20 10 click 1
sleep 1
xdotool key Up Return
for _ in $(seq 60); do
    kill -0 "$started" 2>/dev/null || break
    sleep 0.5
done
if kill -0 "$started" 2>/dev/null; then
    kill "$started"
    fail "the program did not quit from its menu"
fi
wait "$started" || fail "the program ended with status $?"

[[ $(listing) == "$before" ]] || fail "the program wrote into its installed folder"
[[ -f $config/Quindarvel/qxstate.ini ]] || fail "no state was written to the configuration folder"
echo "installed, started, quit; nothing written beside the program"

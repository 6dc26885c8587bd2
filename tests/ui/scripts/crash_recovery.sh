#!/usr/bin/env bash
# The program killed with unsaved work and started again, as a preparer meets it: run under an X
# server of its own (xvfb-run), typed into with xdotool, killed with SIGKILL, and the question of
# the next start answered with Enter (Restore). The return file must be untouched until the restored
# return is saved, and then hold the figure typed before the kill.
#
# usage: crash_recovery.sh QUORVEX FTI
set -euo pipefail
quorvex=$1
fti=$2
work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "crash_recovery: $*" >&2
    import -window root "${TMPDIR:-/tmp}/crash_recovery_failure.png" 2>/dev/null &&
        echo "crash_recovery: the screen is in ${TMPDIR:-/tmp}/crash_recovery_failure.png" >&2
    exit 1
}
# Waits up to a minute for a condition (a command), checking every tenth of a second.
wait_for() {
    local what=$1
    shift
    for _ in $(seq 600); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    fail "waited a minute for $what"
}
window_named() {
    xdotool search --onlyvisible --name "$1" | head -n 1
}

export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" QV_SKIP_SPLASH=1
recovery="$XDG_DATA_HOME/Ostrel/BLRX10/Recovery"
"$fti" new "$work/acme.fti"
cp "$work/acme.fti" "$work/before.fti"

# 1. Open the return, click into cash (line 1, column A), type a figure and move on.
"$quorvex" "$work/acme.fti" &
pid=$!
wait_for "the window" window_named "acme.fti"
win=$(window_named "acme.fti")
xdotool windowfocus --sync "$win"
xdotool mousemove --window "$win" 298 336 click 1
xdotool key ctrl+a
xdotool type --delay 30 1500
xdotool key Tab
wait_for "the recovery copy" compgen -G "$recovery/*.info"

# 2. Killed: nothing was saved.
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=
cmp -s "$work/acme.fti" "$work/before.fti" || fail "the return file changed before it was saved"

# 3. Started again: the question comes up; Enter answers Restore.
"$quorvex" "$work/acme.fti" &
pid=$!
wait_for "the question" window_named "^2010 Quorvex$"
question=$(window_named "^2010 Quorvex$")
xdotool windowfocus --sync "$question"
xdotool key Return
wait_for "the restored return" window_named "acme.fti\*"
cmp -s "$work/acme.fti" "$work/before.fti" || fail "restoring wrote the return file"

# 4. Saved, the file holds the figure and the copy has gone.
win=$(window_named "acme.fti")
xdotool windowfocus --sync "$win"
xdotool key ctrl+s
wait_for "the save" bash -c "! cmp -s '$work/acme.fti' '$work/before.fti'"
cash=$("$fti" show "$work/acme.fti" | grep -o '"Bs1a": *"[^"]*"' | tr -d ' ')
[ "$cash" = '"Bs1a":"1500.0000"' ] || fail "cash is $cash after the restore and save"
wait_for "the copy to go" bash -c "! compgen -G '$recovery/*.info'"
echo "crash_recovery: restored and saved 1500.00 after SIGKILL"

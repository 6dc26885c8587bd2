#!/usr/bin/env bash
# The program as a screen reader meets it: run under an X server of its own (xvfb-run) and a session
# bus of its own (dbus-run-session), with the AT-SPI bus and registry a desktop starts, and read
# through AT-SPI by atspi_read.py, which finds fields by their names, reads their values and states,
# and fills, checks, saves and prints the return with the keyboard alone (xdotool), listening for
# what the program announces.
#
# usage: atspi_window.sh QUORVEX FTI RETURN.fti
set -euo pipefail
quorvex=$1
fti=$2
example=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    if [ -x "$candidate" ]; then launcher=$candidate; fi
done
[ -n "$launcher" ] || { echo "atspi_window: no at-spi-bus-launcher (package at-spi2-core)" >&2; exit 1; }

# The AT-SPI bus, as a desktop session starts it; its registry starts when first asked for.
"$launcher" --launch-immediately &
pids+=($!)

# The program opens the PDF it prints with xdg-open: here a stand-in that notes what it was given.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' "$work/opened" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

cp "$example" "$work/acme.fti"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" QV_SKIP_SPLASH=1
# Qt's bridge to AT-SPI, on as it is when a screen reader runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
PATH="$work/bin:$PATH" "$quorvex" "$work/acme.fti" &
pids+=($!)

/usr/bin/python3 "$here/atspi_read.py" --fti "$fti" --return "$work/acme.fti" --opened "$work/opened"

#!/usr/bin/env bash
# Runs the Win32 display's tests and its two-monitor case under an X server of two screens, with Wine's
# X11 driver told not to use XRandR, so that Wine reports both screens as monitors. Wine
# reads its monitors when its desktop process starts: the prefix's server is stopped so that
# one starts on the two-screen server, and afterwards the lane's persistent server is back.
set -uo pipefail
exe="$1"
# Another suite's monitor cases: its filter, the server's screens and the count that must pass.
filter="${2:-Win32Display.*:Win32DisplayTwoMonitors.*}"
screens="${3:--screen 0 1920x1080x24 -screen 1 1280x720x24}"
passed="${4:-5}"
key='HKCU\Software\Wine\X11 Driver'
output="$(mktemp)"
restore()
{
   wineserver -k 2>/dev/null
   wine reg delete "$key" /v UseXRandR /f >/dev/null 2>&1 </dev/null
   wineserver -k 2>/dev/null
   wineserver -p </dev/null >/dev/null 2>&1
   wine cmd /c exit </dev/null >/dev/null 2>&1
   rm -f "$output"
}
trap restore EXIT
wine reg add "$key" /v UseXRandR /d N /f >/dev/null 2>&1 </dev/null
wineserver -k 2>/dev/null
VESTREL_TWO_MONITORS=1 xvfb-run -a -s "+xinerama $screens" \
   wine "$exe" --gtest_filter="$filter" </dev/null >"$output" 2>&1
status=$?
cat "$output"
# A skipped or missing case is a failure here: the step exists to run it.
[ "$status" -eq 0 ] && grep -q "^\[  PASSED  \] $passed tests\?\." "$output" && ! grep -q 'SKIPPED' "$output"

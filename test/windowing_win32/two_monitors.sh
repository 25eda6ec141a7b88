#!/usr/bin/env bash
# Runs the Win32 display's tests and its two-monitor case on two monitors side by side, with
# Wine's X11 driver told not to use XRandR, so that Wine reports the Xinerama screens as monitors.
# Xephyr lays its screens out left to right at their real places (Xvfb would put both at the
# origin); it shows them in windows of an Xvfb of its own. Wine reads its monitors when its
# desktop process starts: the prefix's server is stopped so that one starts on this display,
# and afterwards the lane's persistent server is back.
set -uo pipefail
exe="$1"
# Another suite's monitor cases: its filter, the monitors' sizes and the count that must pass.
filter="${2:-Win32Display.*:Win32DisplayTwoMonitors.*}"
sizes="${3:-1920x1080 1280x720}"
passed="${4:-5}"
key='HKCU\Software\Wine\X11 Driver'
output="$(mktemp)"
servers=()
restore()
{
   wineserver -k 2>/dev/null
   wine reg delete "$key" /v UseXRandR /f >/dev/null 2>&1 </dev/null
   wineserver -k 2>/dev/null
   wineserver -p </dev/null >/dev/null 2>&1
   wine cmd /c exit </dev/null >/dev/null 2>&1
   for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
   rm -f "$output"
}
trap restore EXIT

# Starts an X server on a free display of its choosing and sets "display" to it.
start_server()
{
   local file
   file="$(mktemp)"
   "$@" -nolisten tcp -displayfd 3 3>"$file" </dev/null >/dev/null 2>&1 &
   servers+=("$!")
   for _ in $(seq 300); do
      [ -s "$file" ] && break
      kill -0 "${servers[-1]}" 2>/dev/null || break
      sleep 0.1
   done
   display=":$(cat "$file")"
   rm -f "$file"
   [ "$display" != ":" ] || { echo "two_monitors.sh: $1 did not start" >&2; exit 1; }
}

width=0
height=0
screens=()
for size in $sizes; do
   width=$(( width + ${size%x*} ))
   height=$(( height > ${size#*x} ? height : ${size#*x} ))
   screens+=(-screen "$size")
done
start_server Xvfb -screen 0 "${width}x${height}x24"
DISPLAY="$display" start_server Xephyr +xinerama -noreset "${screens[@]}"

wine reg add "$key" /v UseXRandR /d N /f >/dev/null 2>&1 </dev/null
wineserver -k 2>/dev/null
DISPLAY="$display" VESTREL_TWO_MONITORS=1 wine "$exe" --gtest_filter="$filter" </dev/null >"$output" 2>&1
status=$?
cat "$output"
# A skipped or missing case is a failure here: the step exists to run it.
[ "$status" -eq 0 ] && grep -q "^\[  PASSED  \] $passed tests\?\." "$output" && ! grep -q 'SKIPPED' "$output"

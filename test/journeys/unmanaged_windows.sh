#!/usr/bin/env bash
# Runs journeys with the program's windows unmanaged by Wine's X11 driver. Xvfb has no window
# manager, and Wine waits up to 2 s for a window manager to answer a managed window's map before
# it hides that window: the file dialog's call returns 2 s after its window went away. An
# unmanaged window is hidden at once. The setting is the program's own and is removed after.
set -uo pipefail
exe="$1"
filter="$2"
defaults='HKCU\Software\Wine\AppDefaults'
driver="$defaults\vestrel_led_pro.exe\X11 Driver"
# Only what is added is removed after: the first key of the chain that is missing, else the value;
# a value that was there is put back as it was.
added=()
for key in "$defaults" "${driver%\\*}" "$driver"; do
   wine reg query "$key" >/dev/null 2>&1 </dev/null && continue
   added=("$key")
   break
done
before="$(wine reg query "$driver" /v Managed 2>/dev/null </dev/null | tr -d '\r' | awk '$1 == "Managed" { print $3 }')"
[ ${#added[@]} -gt 0 ] || added=("$driver" /v Managed)
output="$(mktemp)"
restore()
{
   if [ -n "$before" ]; then
      wine reg add "$driver" /v Managed /d "$before" /f >/dev/null 2>&1 </dev/null
   else
      wine reg delete "${added[@]}" /f >/dev/null 2>&1 </dev/null
   fi
   rm -f "$output"
}
trap restore EXIT

wine reg add "$driver" /v Managed /d N /f >/dev/null 2>&1 </dev/null || { echo "unmanaged_windows.sh: the setting was refused" >&2; exit 1; }
# Through a file: a Wine process the journey starts may hold its output after it ends.
wine "$exe" --gtest_filter="$filter" </dev/null >"$output" 2>&1
status=$?
cat "$output"
[ "$status" -eq 0 ] && grep -q '^\[  PASSED  \] ' "$output" && ! grep -q 'SKIPPED' "$output"

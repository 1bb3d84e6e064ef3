#!/usr/bin/env bash
# hdiplot info on a built plug-in: what the plot configuration system learns of it, and a clear
# refusal naming the file when its capability file is missing or no regular file.
set -euo pipefail
hdiplot=$1 plugin=$2 language=$3 description=$4

out=$("$hdiplot" --language "$language" info "$plugin")
expect() { grep -qF -- "$1" <<<"$out" || { echo "missing \"$1\" in:"; echo "$out"; exit 1; }; }
expect "driver version:   1.00"
expect "driver locale:    4B00409"
expect "description:      \"$description\""
expect "media sources:    P0 P1 P2 P3"
expect "resolution entries:"

# A copy of the plug-in whose language folder lacks the capability file.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
name=$(basename "$plugin" .hdi)
mkdir -p "$tmp/drv/$language"
cp "$plugin" "$tmp/drv/"
cp "$(dirname "$plugin")/$language/${name}Res.dll" "$tmp/drv/$language/"
# A pipe in its place would keep a reader waiting for a writer: it is refused unopened.
drc="$tmp/drv/$language/$name.DRC"
for kind in missing pipe; do
    [ $kind = pipe ] && mkfifo "$drc"
    set +e
    err=$(timeout 20 "$hdiplot" --language "$language" info "$tmp/drv/$name.hdi" 2>&1 >/dev/null)
    status=$?
    set -e
    [ $status -eq 2 ] || { echo "status $status with a $kind capability file:"; echo "$err"; exit 1; }
    [ $kind = pipe ] && what="is a FIFO, not a regular file" || what="does not exist"
    expected="hdiplot: $drc: the plug-in's capability file $what"
    grep -qF -- "$expected" <<<"$err" || { echo "missing \"$expected\" in:"; echo "$err"; exit 1; }
done
rm "$drc"

# An installation whose driver path is far longer than the first path buffer: the path is read
# completely.
deep="$tmp/$(printf 'installation-folder-%.0s' 1 2 3 4 5 6 7 8)/drv"
mkdir -p "$deep/$language"
cp "$plugin" "$deep/"
cp "$(dirname "$plugin")/$language/${name}Res.dll" "$(dirname "$plugin")/$language/$name.DRC" "$deep/$language/"
out=$("$hdiplot" --language "$language" info "$deep/$name.hdi")
expect "driver path:      $deep/$name.hdi"

# Wrong arguments are refused; the help says how the command line goes.
if "$hdiplot" info >/dev/null 2>&1; then echo "info without a plug-in accepted"; exit 1; fi
"$hdiplot" --help | grep -q "Usage: hdiplot"
echo "hdiplot info on $name as expected"

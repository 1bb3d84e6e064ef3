#!/usr/bin/env bash
# The installed tree is relocatable: the build installed into a scratch prefix, the prefix moved
# elsewhere, and hdiplot plots the example from there. Nothing installed names the build or source
# folder (library search paths are relative to $ORIGIN), and the man page and bash completion are
# there. A sanitized build (third argument "sanitized") is checked for its library paths only: the
# undefined-behaviour checks keep their source files' absolute names, which the compiler does not
# map.
set -euo pipefail
build=$(cd "$1" && pwd) source=$(cd "$2" && pwd) kind=${3:-}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "$*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/installed" >"$tmp/install.log" || {
    cat "$tmp/install.log"; fail "cmake --install failed"; }
mv "$tmp/installed" "$tmp/moved"
prefix=$tmp/moved
app=$prefix/lib/orvan-lw80r62k
examples=$prefix/share/doc/orvan-lw80r62k/examples

# Only the settings the plot depends on: the language comes from the command line, the settings
# file and temporary files go to the scratch folder.
run() { env -u HEIDI_LANGUAGE -u TEMP TMP="$tmp" TMPDIR="$tmp" "$@"; }

(cd "$tmp" && run "$prefix/bin/hdiplot" --language fr-FR plot \
    "$app/app14/drv/ORVAN_LW80R62K_fr18_32_14.hdi" "$examples/demo.cfg" \
    "$examples/known_drawing.plot" --output "$tmp/out.ps") >"$tmp/plot.log" 2>&1 || {
    cat "$tmp/plot.log"; fail "the moved installation did not plot"; }
[ "$(head -c 4 "$tmp/out.ps")" = "%!PS" ] || fail "the plot file holds no PostScript job"
grep -qF "%%EOF" "$tmp/out.ps" || fail "the plot file's job does not end"

run "$prefix/bin/hdiplot15" --language ko-KR info "$app/app15/drv/ORVAN_LW80R62K_ko19_32_15.hdi" \
    >"$tmp/info.log" 2>&1 || { cat "$tmp/info.log"; fail "info on the version-15 plug-in failed"; }
grep -qF "host interface:   15" "$tmp/info.log" || { cat "$tmp/info.log"; fail "no interface"; }

# The moved queue's filters find their plug-ins from their own place: each prints the example
# as CUPS would run it, with an installed PPD, which names the build alone.
ppds=$prefix/share/ppd/orvan
for queue in 14:fr14 14:ko14 15:ko15; do
    filter=$prefix/lib/cups/filter/orvan-lw80r62k-${queue%%:*}
    ppd=$ppds/ORVAN-LW80R62K-24-${queue#*:}.ppd
    [ -f "$ppd" ] || fail "no installed PPD $ppd"
    run env -u DEVICE_URI PPD="$ppd" "$filter" 1 user plan 1 "PageSize=A4" \
        "$examples/known_drawing.plot" >"$tmp/queue.ps" 2>"$tmp/queue.log" || {
        cat "$tmp/queue.log" "$tmp/queue.ps"; fail "the moved filter $filter did not print with $ppd"; }
    grep -qF "%%EOF" "$tmp/queue.ps" || fail "the moved filter's stream for $ppd does not end"
    grep -qF "INFO: Loading the plug-in $app/app${queue%%:*}/drv/" "$tmp/queue.log" || {
        cat "$tmp/queue.log"; fail "the moved filter $filter loaded another plug-in"; }
done

if [ "$kind" != sanitized ]; then
    for folder in "$build" "$source"; do
        if found=$(grep -rlF -- "$folder" "$prefix"); then
            fail "installed files name $folder:"$'\n'"$found"
        fi
    done
fi
while IFS= read -r -d '' file; do
    if readelf -h "$file" >/dev/null 2>&1; then
        paths=$(readelf -d "$file" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
        tr ':' '\n' <<<"$paths" | grep -v '^$' | grep -qv '^\$ORIGIN' &&
            fail "$file searches libraries outside its installation: $paths"
    fi
done < <(find "$prefix" -type f -print0)

[ -s "$prefix/share/man/man1/hdiplot.1" ] || fail "no man page"
grep -q '^\.TH HDIPLOT' "$prefix/share/man/man1/hdiplot.1" || fail "the man page has no title"
completion=$prefix/share/bash-completion/completions/hdiplot
[ -f "$completion" ] || fail "no bash completion"
words=$(bash -c 'source "$1"; COMP_WORDS=(hdiplot pl); COMP_CWORD=1; _hdiplot;
                 echo "${COMPREPLY[*]}"' _ "$completion")
[ "$words" = plot ] || fail "completion of 'hdiplot pl' gave '$words'"

#!/usr/bin/env bash
# Installs what building and testing needs on a Debian machine: the i386 toolchain and libraries
# (the whole tree is 32-bit), CMake and Ninja, GoogleTest, LZ4 for the page image tiles,
# Ghostscript for checking the printer stream, net-snmp's snmpd as the printer's SNMP agent in the
# printer communication tests, and cairo with free fonts (Liberation Sans for the dialogs' Latin
# texts, NanumGothic for the Korean ones) for pictures of the dialogs; for hdiplot's DXF input,
# dxflib, libjpeg for the JPEG files of its images, FreeType and fontconfig with the DejaVu and
# Liberation fonts for the drawings' texts and the substitutes of their styles' fonts, ezdxf to make test drawings and matplotlib for its
# drawing front end, the reference the plots are held against; CLI11 (header-only) for
# hdiplot's command line; libelf to read the host interface a plug-in binds to, help2man for
# hdiplot's man page and dpkg's tools for its Debian package; for the CUPS queue, libcups, and cupsd, its clients (lp,
# lpadmin, cupstestppd) and its socket backend for the queue's tests.
# As root it runs apt-get itself; otherwise it says what to install.
#
# `install-deps.sh --bench-peers` installs instead the programs the benchmarks compare with, which
# building and testing do without: LibreCAD, whose dxf2pdf bench/dxf runs on its drawing.
set -euo pipefail

packages=(g++-multilib cmake ninja-build clang-format
          libgtest-dev:i386 libgmock-dev:i386 liblz4-dev:i386 libpng-dev:i386 zlib1g-dev:i386
          libcairo2-dev:i386 pkg-config ghostscript snmpd fonts-liberation2 fonts-nanum
          libdxflib-dev:i386 libjpeg62-turbo-dev:i386 libfreetype-dev:i386 libfontconfig-dev:i386 fonts-dejavu-core
          fonts-dejavu-extra python3-ezdxf python3-matplotlib
          libcli11-dev libelf-dev:i386 help2man dpkg-dev
          cups-daemon cups-client cups libcups2-dev:i386)
if [ "${1:-}" = --bench-peers ]; then
    packages=(librecad)
fi

missing=()
foreign=$(dpkg --print-foreign-architectures 2>/dev/null || true)
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ] && grep -qx i386 <<<"$foreign"; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. As root, run:" >&2
    echo "  dpkg --add-architecture i386 && apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
grep -qx i386 <<<"$foreign" || dpkg --add-architecture i386
apt-get -o DPkg::Lock::Timeout=600 update -q
apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Runs a command while net-snmp's snmpd answers on 127.0.0.1 as the office printer of
# examples/printers.txt would: the community "vexmor", and the printer information object of the
# maker's arc (enterprise 2150) holding the block "LW80R62K;FW 2.14". The agent takes a free UDP
# port, which the command finds in ORVAN_BIDI_SNMP_PORT, and keeps its files in a folder of its
# own that goes when the command ends. The command's exit status is the script's.
#
#   scripts/with-printer-agent.sh build/default/app14/hdiplot --printers examples/printers.txt \
#       query build/default/app14/drv/ORVAN_LW80R62K_fr18_32_14.hdi examples/office.cfg
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGUMENT...]" >&2; exit 2; }

snmpd=$(command -v snmpd || echo /usr/sbin/snmpd)
[ -x "$snmpd" ] || { echo "$0: snmpd is not installed (Debian's snmpd)" >&2; exit 2; }

folder=$(mktemp -d "${TMPDIR:-/tmp}/printer-agent.XXXXXX")
agent=
stop() {
    [ -n "$agent" ] && kill "$agent" 2>/dev/null && wait "$agent" 2>/dev/null
    rm -rf "$folder"
}
trap stop EXIT

# The request's object: the arc, then the command bytes "hc", 2, 0, 1, 0.
object=.1.3.6.1.4.1.2150.1.2.2.44.1.1.2.1.104.99.2.0.1.0
# "@BDC PS\r\nhc:", the length of the text with its end, 0, 1, the text, ";", form feed.
answer=0x404244432050530D0A68633A1100014C5738305236324B3B465720322E31343B0C
printf 'rocommunity vexmor 127.0.0.1\noverride %s octet_str "%s"\n' "$object" "$answer" \
    >"$folder/snmpd.conf"
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

SNMP_PERSISTENT_DIR="$folder" "$snmpd" -f -C -c "$folder/snmpd.conf" -Lo -r -I -smux \
    -M /nonexistent -m "" "udp:127.0.0.1:$port" >"$folder/snmpd.log" 2>&1 &
agent=$!
# The agent names its version once it serves.
for _ in $(seq 100); do
    grep -q "NET-SNMP version" "$folder/snmpd.log" 2>/dev/null && break
    kill -0 "$agent" 2>/dev/null || { cat "$folder/snmpd.log" >&2; exit 1; }
    sleep 0.05
done
grep -q "NET-SNMP version" "$folder/snmpd.log" || { echo "$0: snmpd did not start" >&2; exit 1; }

set +e
ORVAN_BIDI_SNMP_PORT=$port "$@"
status=$?
set -e
exit $status

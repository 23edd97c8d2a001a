#!/usr/bin/env bash
# Fetches the C and C++ sources the web build compiles itself (pugixml, zlib, FreeType, libjpeg-turbo,
# libogg, libvorbis, libtiff, simdjson) as Debian source packages, into build-web-sources/ (or
# $GILLWICK_WEB_SOURCES). Nothing of them is committed.
#
# apt is pointed at a deb-src entry of our own for the Debian archive this machine already uses,
# with its own index folder: the system's apt lists and configuration are left as they were, and
# the entry is removed again when the script ends, whether it succeeds or not.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(pugixml zlib freetype libjpeg-turbo libogg libvorbis tiff simdjson)
dest="${GILLWICK_WEB_SOURCES:-build-web-sources}"
stamp="$dest/.fetched"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${packages[*]}" ]; then
  exit 0
fi
command -v dpkg-source >/dev/null || { echo "web-sources: dpkg-source is missing (Debian's dpkg-dev)" >&2; exit 1; }

# The archive's deb entries, turned into deb-src ones. Both forms of apt source files are read.
entries=""
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  entries+="$(sed -n 's/^[[:space:]]*deb[[:space:]]\+\(.*debian.*\)$/deb-src \1/p' "$f")"$'\n'
done
one_line=""
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  # deb822 stanzas: keep those that name a Debian archive, with their Types made deb-src.
  one_line+="$(awk 'BEGIN { RS = ""; ORS = "\n\n" }
                    /URIs:[^\n]*debian/ && /Types:[^\n]*deb/ {
                      gsub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f")"$'\n'
done
if [ -z "${entries//[[:space:]]/}" ] && [ -z "${one_line//[[:space:]]/}" ]; then
  echo "web-sources: no Debian archive is configured for apt" >&2
  exit 1
fi

work="$(mktemp -d)"
cleanup() { rm -rf "$work"; }
trap cleanup EXIT
mkdir -p "$work/sources.list.d" "$work/lists/partial" "$work/cache/archives/partial"
printf '%s\n' "$entries" >"$work/sources.list"
printf '%s\n' "$one_line" >"$work/sources.list.d/gillwick-src.sources"
apt_opts=(
  -o "Dir::Etc::SourceList=$work/sources.list"
  -o "Dir::Etc::SourceParts=$work/sources.list.d"
  -o "Dir::State::Lists=$work/lists"
  -o "Dir::Cache=$work/cache"
  -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=$(id -un)"
)

echo "web-sources: fetching ${packages[*]} from Debian's source archive"
apt-get "${apt_opts[@]}" -qq update
rm -rf "$dest.partial"
mkdir -p "$dest.partial"
for p in "${packages[@]}"; do
  # Newest first; a version a mirror does not serve (security updates often) falls back to the next.
  fetched=""
  for v in $(apt-cache "${apt_opts[@]}" showsrc "$p" | sed -n 's/^Version: //p' | sort -urV); do
    if (cd "$dest.partial" && apt-get "${apt_opts[@]}" -qq source "$p=$v" >/dev/null 2>&1); then
      fetched="$v"
      break
    fi
  done
  [ -n "$fetched" ] || { echo "web-sources: no version of $p could be fetched" >&2; exit 1; }
  echo "web-sources: $p $fetched"
done
# Unpacked folders only; the tarballs and descriptions are not needed again.
find "$dest.partial" -maxdepth 1 -type f -delete
printf '%s' "${packages[*]}" >"$dest.partial/.fetched"
rm -rf "$dest"
mv "$dest.partial" "$dest"
ls "$dest"

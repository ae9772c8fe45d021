#!/usr/bin/env bash
# Builds the Debian package from this build folder and checks what a station
# would install: its files, its dependencies, a valid menu entry, and a
# program that starts (its --version) from the unpacked tree.
#   check-package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" --config CPackConfig.cmake >"$work/cpack.log") || {
  cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/kestro_*.deb)
echo "pacote: $(basename "$deb")"

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/kestro ./usr/bin/kestro-admin ./usr/share/kestro/tvKestroBKP.sh \
         ./usr/share/applications/org.kestro.Kestro.desktop \
         ./usr/share/icons/hicolor/scalable/apps/org.kestro.Kestro.svg; do
  grep -qxF "$f" <<<"$files" || { echo "falta no pacote: $f"; echo "$files"; exit 1; }
done
if grep -q '^\./usr/\(lib\|include\)' <<<"$files"; then
  echo "o pacote leva bibliotecas ou cabeçalhos de desenvolvimento:"; grep '^\./usr/\(lib\|include\)' <<<"$files"; exit 1
fi

depends=$(dpkg-deb -f "$deb" Depends)
for d in libfbclient2 firebird3.0-server-core firebird3.0-utils libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins libsodium23; do
  grep -qw "$d" <<<"$depends" || { echo "dependência ausente: $d (Depends: $depends)"; exit 1; }
done

dpkg-deb -x "$deb" "$work/root"
# Every library the programs link comes from a package the station is told
# to install.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
depends_names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for bin in kestro kestro-admin; do
  for lib in $(objdump -p "$work/root/usr/bin/$bin" | awk '/NEEDED/ {print $2}'); do
    pkg=$(dpkg -S "*/$multiarch/$lib" 2>/dev/null | head -1 | cut -d: -f1)
    [ -n "$pkg" ] || { echo "$bin: nenhum pacote fornece $lib"; exit 1; }
    grep -qxF "$pkg" <<<"$depends_names" || { echo "$bin precisa de $lib ($pkg), fora de Depends: $depends"; exit 1; }
  done
done
desktop-file-validate "$work/root/usr/share/applications/org.kestro.Kestro.desktop"
[ -x "$work/root/usr/share/kestro/tvKestroBKP.sh" ] || { echo "script de backup sem permissão de execução"; exit 1; }
version=$(QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/kestro" --version)
[[ "$version" == kestro\ * ]] || { echo "kestro --version respondeu: $version"; exit 1; }
echo "ok: $version"

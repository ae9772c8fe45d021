#!/usr/bin/env bash
# Installs what is missing, builds Kestro and starts it on the embedded
# database of this folder. The first run creates data/KESTRO.FDB and
# build/bin/KESTRO.INI pointing at it; the program then asks for the first
# manager. Extra arguments go to the program (for instance --ini PATH).
set -euo pipefail
cd "$(dirname "$0")"
here="$(pwd)"

./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target kestro kestro-admin

mkdir -p data/backup
if [ ! -f data/KESTRO.FDB ]; then
  build/bin/kestro-admin create-database "$here/data/KESTRO.FDB"
fi
if [ ! -f build/bin/KESTRO.INI ]; then
  cat > build/bin/KESTRO.INI <<INI
[DADOS]
SERVIDOR=$here/data/KESTRO.FDB
PASTA=$here/packaging
PASTA_BACKUP=$here/data/backup
COPIAS_BACKUP=10
SUPORTE=Telvarion TI
INI
fi

exec build/bin/kestro "$@"

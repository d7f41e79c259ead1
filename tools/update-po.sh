#!/usr/bin/env bash
# Gathers the game's English texts (those marked N_(), Tr() or TrFormat() in the code) into
# po/zandrimo.pot and merges them into every language's catalogue, where the new ones wait,
# untranslated, for a translator. `tools/update-po.sh --check` changes nothing and fails when a
# catalogue lacks a translation of a text the code has (the build's test does the same).
set -euo pipefail
cd "$(dirname "$0")/.."
pot=$(mktemp --suffix=.pot)
trap 'rm -f "$pot"' EXIT
find app engine game scenes -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
  xgettext --from-code=UTF-8 --language=C++ --keyword=N_ --keyword=Tr --keyword=TrFormat \
           --no-wrap --sort-by-file --add-location=file --package-name=zandrimo -f - -o "$pot"
# No date: the catalogues change only when their texts do.
sed -i '/^"POT-Creation-Date:/d' "$pot"
if [ "${1:-}" = "--check" ]; then
  status=0
  for po in po/*.po; do
    msgcmp "$po" "$pot" || status=1
  done
  exit $status
fi
cp "$pot" po/zandrimo.pot
for po in po/*.po; do
  msgmerge --quiet --update --backup=none --no-wrap --no-fuzzy-matching --add-location=file "$po" po/zandrimo.pot
  sed -i '/^"POT-Creation-Date:/d' "$po"
done

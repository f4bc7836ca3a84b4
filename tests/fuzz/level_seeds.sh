#!/bin/bash
# Seeds for fuzz_level_load: each demo and test level's map.ini, balance.ini, task.ini and
# sounds.ini, then data/person/persons.ini and data/creatures/whitewolf/whitewolf.ini, joined by
# zero bytes, one file per level.
# Usage: bash tests/fuzz/level_seeds.sh <corpus folder>   (from the repository's root)
set -e
out=${1:?corpus folder}
mkdir -p "$out"
for dir in data/maps/* tests/fixtures/levels/*; do
  [ -f "$dir/map.ini" ] || continue
  seed="$out/seed-$(basename "$(dirname "$dir")")-$(basename "$dir")"
  : > "$seed"
  for file in map.ini balance.ini task.ini sounds.ini; do
    [ -f "$dir/$file" ] && cat "$dir/$file" >> "$seed"
    printf '\0' >> "$seed"
  done
  cat data/person/persons.ini >> "$seed"
  printf '\0' >> "$seed"
  cat data/creatures/whitewolf/whitewolf.ini >> "$seed"
done

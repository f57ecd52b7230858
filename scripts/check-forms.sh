#!/usr/bin/env bash
# Forms hold no SQL: a file under any forms/ folder may not call the database layer (a command of
# a form is one logic function that owns its transaction). Prints the offending lines and exits 1.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# A statement call, or reading all rows of a data-module query (which runs its statement).
pattern='(\.|->)(exec|execute|execRaw|rows|row|scalar|batchInsert)\(\s*[^)[:space:]]|(\.|->)rows\(\)'
hits=$(find src -type d -name forms -print0 | xargs -0 -r grep -rnE "$pattern" --include='*.cpp' --include='*.h' || true)
if [[ -n "$hits" ]]; then
  echo "database calls under forms/ (move them into the subsystem's logic):"
  echo "$hits"
  exit 1
fi
echo "forms: no database calls"

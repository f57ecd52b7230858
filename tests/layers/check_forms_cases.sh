#!/usr/bin/env bash
# Runs the form check over a small tree of widget and logic files and compares what it reports
# with what it should: statements split over lines and transactions are found, an event loop's
# exec() and the grid's marked page reads are not, the marker counts only in the grid's folder,
# and logic folders and allow-listed files are passed over.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/scripts "$tree"/src/ui/grid "$tree"/src/ui/common "$tree"/src/assets/x/forms "$tree"/src/assets/x/logic "$tree"/src/core/data
printf '# why\nsrc/assets/x/forms/Allowed.cpp  a file not moved yet\n' > "$tree"/scripts/check-forms.allow
cat > "$tree"/src/ui/grid/Runner.cpp <<'CPP'
QSqlQuery run() { return m_db.exec(sql, params);   // list runner
}
int total() { return m_db.scalar(sql).toInt(); }
CPP
cat > "$tree"/src/ui/common/Fetch.cpp <<'CPP'
void wait(QEventLoop &loop) { loop.exec(QEventLoop::ExcludeUserInputEvents); }
void read() { m_db.exec(sql, params);   // list runner
}
CPP
cat > "$tree"/src/assets/x/forms/Split.cpp <<'CPP'
void save()
{
    db::Transaction tx(db());
    db()
        .rows(
            QStringLiteral("select 1"));
}
CPP
printf 'void f() { db.rows(QStringLiteral("select 1")); }\n' > "$tree"/src/assets/x/forms/Allowed.cpp
printf 'void f() { db.rows(QStringLiteral("select 1")); }\n' > "$tree"/src/assets/x/logic/Logic.cpp
printf 'void f() { db.rows(QStringLiteral("select 1")); }\n' > "$tree"/src/core/data/Core.cpp

set +e
out=$(bash "$check" "$tree" 2>/dev/null)
rc=$?
set -e
found=$(grep -oE '^src/[^:]+:[0-9]+' <<<"$out" | sort | tr '\n' ' ')
expected="src/assets/x/forms/Split.cpp:3 src/assets/x/forms/Split.cpp:5 src/ui/common/Fetch.cpp:2 src/ui/grid/Runner.cpp:3 "
if [[ $rc -ne 1 || "$found" != "$expected" ]]; then
  echo "exit $rc; reported: $found"
  echo "expected exit 1 and: $expected"
  echo "$out"
  exit 1
fi
echo "the form check reports exactly the calls it should"

#!/usr/bin/env bash
# Runs the card-state check over a small tree and compares what it reports with what it should: a
# state tested with a code in SQL text (plain, qualified, wrapped, listed, over a placeholder), a
# statement that names the description's state column beside a code and a state read from a card
# compared with one are found; a set asked of the description, an update's set clause, a code of
# another column and a marked line are not; the description, the holding rule and the registers
# are passed over. The same tree without the planted file passes.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/src/ledgers/logic "$tree"/src/assets/x/logic "$tree"/src/core/data "$tree"/src/statistics/logic
cat > "$tree"/src/ledgers/logic/Clean.cpp <<'CPP'
QString held(const AssetKind &k) { return u"select * from t where 1=1"_s + k.heldCondition(u"a"_s); }
bool disposed(const AssetKind &k, const QString &s) { return k.stateIn(CardSet::Disposed, s); }
void approve() { db.execute(u"update sbsq set zgsh=?, sign='0' where id=?"_s, {mark, id}); }
QString used() { return u" and usekind='2' and class11='05'"_s; }
QString deposit(const QString &mark) { return mark == u"1"_s ? u"押金已收"_s : QString(); }
QString other() { return u" and sign='1'"_s; }   // not a card's state: a change record's mark
CPP
cat > "$tree"/src/assets/x/logic/Register.cpp <<'CPP'
QString live() { return u" and sign='0'"_s; }
CPP
cat > "$tree"/src/core/data/AssetKinds.cpp <<'CPP'
QString held() { return u" and sign in ('0','8')"_s; }
CPP
cat > "$tree"/src/statistics/logic/HoldingRules.cpp <<'CPP'
QString gone() { return u" and state='1'"_s; }
CPP

set +e
out=$(bash "$check" "$tree" 2>&1)
rc=$?
set -e
if [[ $rc -ne 0 ]]; then
  echo "the clean tree failed (exit $rc):"
  echo "$out"
  exit 1
fi

cat > "$tree"/src/ledgers/logic/Planted.cpp <<'CPP'
QString a() { return u" and sign='0'"_s; }
QString b() { return u" and a.state<>'1'"_s; }
QString c() { return u" and coalesce(sign,'')<>'3'"_s; }
QString d() { return u" where trim(state) in ('0','1')"_s; }
QString e(const AssetKind &k) { return u" and c.%1 in ('0','1')"_s.arg(k.stateColumn); }
QString f(const QString &status) { return u"trim(c.%1)='2'"_s.arg(status); }
SqlCondition g(const AssetKind &k) { return equalTo(k.stateColumn,
                                                    u"0"_s); }
bool h(const Card &card, const AssetKind &k) { return card.text(k.stateColumn) == u"1"_s; }
bool i(const Card &card) { return card.status.trimmed() != u"2"; }
QString j() { return u" and (sign='1' or sign='0')"_s; }
CPP
set +e
out=$(bash "$check" "$tree" 2>/dev/null)
rc=$?
set -e
found=$(grep -oE '^src/[^:]+:[0-9]+' <<<"$out" | sort -t: -k2,2n | tr '\n' ' ')
expected="src/ledgers/logic/Planted.cpp:1 src/ledgers/logic/Planted.cpp:2 src/ledgers/logic/Planted.cpp:3 src/ledgers/logic/Planted.cpp:4 src/ledgers/logic/Planted.cpp:5 src/ledgers/logic/Planted.cpp:6 src/ledgers/logic/Planted.cpp:7 src/ledgers/logic/Planted.cpp:9 src/ledgers/logic/Planted.cpp:10 src/ledgers/logic/Planted.cpp:11 "
if [[ $rc -ne 1 || "$found" != "$expected" ]]; then
  echo "exit $rc; reported: $found"
  echo "expected exit 1 and: $expected"
  echo "$out"
  exit 1
fi
echo "the card-state check passes the tree and reports exactly the planted literals"

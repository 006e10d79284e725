#!/usr/bin/env bash
# scripts/deps.sh with stand-ins for dpkg-query, apt-get and id on PATH: a package
# that another apt run left waiting on its triggers counts as present, apt waits for
# dpkg's lock instead of failing, and the game's list leaves out the test tools.
# Usage: deps_test.sh DEPS_SCRIPT WORK_DIR
set -euo pipefail
deps=$1
work=$2
rm -rf "$work"
mkdir -p "$work/bin"

# Every package installed; two wait on triggers; sox is missing when FAKE_MISSING is set.
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/bin/sh
for pkg; do :; done
case "$pkg" in
  libsdl2-dev) printf 'install ok triggers-pending' ;;
  cmake) printf 'install ok triggers-awaited' ;;
  sox) if [ -n "${FAKE_MISSING:-}" ]; then exit 1; fi; printf 'install ok installed' ;;
  *) printf 'install ok installed' ;;
esac
FAKE
printf '#!/bin/sh\necho "$*" >>"$FAKE_APT_LOG"\n' >"$work/bin/apt-get"
printf '#!/bin/sh\necho 0\n' >"$work/bin/id"
chmod +x "$work/bin/"*

export PATH="$work/bin:$PATH" FAKE_APT_LOG="$work/apt.log"
fail() {
  echo "FAIL: $*" >&2
  [ -f "$FAKE_APT_LOG" ] && sed 's/^/  apt-get /' "$FAKE_APT_LOG" >&2
  exit 1
}

bash "$deps" >"$work/out" 2>&1 || fail "nothing missing, yet deps.sh failed: $(cat "$work/out")"
[ ! -e "$FAKE_APT_LOG" ] || fail "packages waiting on triggers were taken for missing"

FAKE_MISSING=1 bash "$deps" game >"$work/out" 2>&1 || fail "deps.sh game failed: $(cat "$work/out")"
[ ! -e "$FAKE_APT_LOG" ] || fail "the game's list asked for sox, a content tool"

FAKE_MISSING=1 bash "$deps" >"$work/out" 2>&1 || fail "deps.sh failed: $(cat "$work/out")"
[ "$(grep -c -- '-o DPkg::Lock::Timeout=' "$FAKE_APT_LOG")" -eq 2 ] ||
  fail "apt-get update and install do not both wait for dpkg's lock"
grep -q -- 'install -y .* sox$' "$FAKE_APT_LOG" || fail "sox, the one missing package, was not installed"
grep -q -- 'cmake\|libsdl2-dev' "$FAKE_APT_LOG" && fail "a package waiting on triggers was installed again"
echo "deps.sh: triggers, lock and lists as expected"

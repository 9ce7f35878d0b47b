# The counting of failed checks the command-line tests share; sourced, not run as a test.
# fail MESSAGE: reports one failed check and goes on; the script exits 1 at its end if any failed.
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

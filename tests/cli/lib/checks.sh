# The counting of failed checks the command-line tests share; sourced, not run as a test.
# fail MESSAGE: reports one failed check and goes on; the script exits 1 at its end if any failed.
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# has TEXT WANTED WHAT: fails the check WHAT unless TEXT contains WANTED.
has() { # text wanted what
    case "$1" in
    *"$2"*) ;;
    *) fail "$3: expected [$2] in [$1]" ;;
    esac
}

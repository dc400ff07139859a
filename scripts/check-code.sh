#!/usr/bin/env bash
# Checks what keeps the code clean and fails with the file and line of each
# finding; every check runs, and the last line names those that failed:
#   - format: every .cpp and .h is formatted by .clang-format (clang-format 14);
#   - cppcheck: nothing at the warning, performance and portability levels in
#     plugin/, host_standin/ and host_interface/, checked as the build compiles
#     them (include folders, 32-bit Windows, the defines); a wrong finding is
#     suppressed inline, with a comment that says why;
#   - shellcheck: nothing at warning level in scripts/ and .ci/run;
#   - hosts: no script names a host, since packages come from the sources that
#     the machine's package manager is configured with.
# Installs what is missing first (scripts/install-deps.sh).
set -Eeuo pipefail
trap 'echo "${0##*/}: stopped: \"$BASH_COMMAND\" failed (exit $?)" >&2' ERR
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cd "$root"

# The project's files, without the build folders that .gitignore leaves out.
project_files() {
  find . -type d \( -name .git -o -name 'build*' \) -prune -o -type f \( "$@" \) -print |
    sed 's|^\./||' | sort
}

check_format() {
  local version
  version=$(clang-format --version)
  if [[ $version != *"clang-format version 14."* ]]; then
    echo "clang-format 14 formats this code; this is: $version"
    return 1
  fi
  project_files -name '*.cpp' -o -name '*.h' | xargs -r -d '\n' clang-format --dry-run --Werror
}

# The configuration that the build compiles: the compiler's own _WIN32 (the
# only platform macro the code tests) and the defines that CMakeLists.txt gives
# every target; then the macros that the build leaves undefined. A -D makes
# cppcheck check this one configuration, with every other macro undefined, so a
# conditional on a macro named in neither list is reported: it could pick code
# that the build never compiles.
defined_macros=(_WIN32 WIN32_LEAN_AND_MEAN NOMINMAX)
undefined_macros=()
version=$(sed -n 's/^project(Tickwarden VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# One cppcheck run per tree, with the include folders of its build target.
cppcheck_tree() {
  local tree=$1
  local options=(--std=c++17 --language=c++ --platform=win32A --library=windows
    "${defined_macros[@]/#/-D}" "-DTICKWARDEN_VERSION=\"$version\""
    "${undefined_macros[@]/#/-U}" -I "$tree" -I host_interface --quiet
    --template='{file}:{line}:{column}: {severity}: {message} [{id}]')
  # The system headers are left to cppcheck's own knowledge of them (--library);
  # a project header that it cannot find would leave code unchecked.
  cppcheck --check-config --suppress=missingIncludeSystem "${options[@]}" "$tree" 2>&1 | grep . &&
    return 1
  cppcheck --enable=warning,performance,portability --inline-suppr --error-exitcode=1 \
    "${options[@]}" "$tree"
}

check_cppcheck() {
  local status=0 known file line name
  # host_interface/ is checked where both trees include it: each finding there once.
  (
    trees_status=0
    for tree in plugin host_standin; do
      cppcheck_tree "$tree" || trees_status=1
    done
    exit $trees_status
  ) 2>&1 | awk '!seen[$0]++' || status=1
  known=" ${defined_macros[*]} TICKWARDEN_VERSION ${undefined_macros[*]} "
  while IFS=: read -r file line name; do
    [[ $known == *" $name "* ]] && continue
    echo "$file:$line: cppcheck is told nothing of the macro $name:" \
      "define it as the build does, or list it in undefined_macros (scripts/check-code.sh)"
    status=1
  done < <(grep -nE '^\s*#\s*(if|ifdef|ifndef|elif)\b' -r plugin host_standin host_interface |
    sed -E 's/^([^:]*:[0-9]+):\s*#\s*[a-z]+/\1:/' |
    awk -F: '{ n = split($3, w, /[^A-Za-z0-9_]+/);
               for (i = 1; i <= n; i++)
                 if (w[i] ~ /^[A-Za-z_]/ && w[i] != "defined") print $1 ":" $2 ":" w[i] }')
  return $status
}

check_shellcheck() {
  shellcheck --severity=warning --format=gcc scripts/* .ci/run
}

check_hosts() {
  local files
  mapfile -t files < <({
    printf '%s\n' scripts/* .ci/run
    project_files -name '*.sh' -o -name '*.cmake' -o -name CMakeLists.txt
  } | sort -u)
  if grep -nHE '[A-Za-z][A-Za-z0-9+.-]*://|\b([A-Za-z0-9-]+\.)+(org|com|net|io)\b' "${files[@]}" |
    sed -E 's/^([^:]*:[0-9]+):/\1: names a host: /'; then
    return 1
  fi
}

failed=()
for check in format cppcheck shellcheck hosts; do
  "check_$check" || failed+=("$check")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "${0##*/}: findings in: ${failed[*]}" >&2
  exit 1
fi
echo "${0##*/}: format, cppcheck, shellcheck and hosts: no finding"

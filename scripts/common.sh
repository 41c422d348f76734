# Shared by ./run, ./test and ./bench. Sourcing it moves to the root of the repository.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# apt's own locks. Another package manager, such as a second set-up or the updater that starts at boot, may hold them
# for minutes, and apt gives up at once when the lock of its package lists is taken.
package_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)
package_lock_wait_seconds=600

# Prints which of apt's locks a process holds, as apt says it, or nothing when all are free.
held_package_lock() {
    local path major minor inode pid
    for path in "${package_locks[@]}"; do
        [ -e "$path" ] || continue
        read -r major minor inode < <(stat -c '%Hd %Ld %i' "$path")
        # A lock in /proc/locks names its file by device and inode; a line with "->" is a process waiting for it.
        pid=$(awk -v file="$(printf '%02x:%02x:%s' "$major" "$minor" "$inode")" \
            '$2 != "->" && $6 == file { print $5; exit }' /proc/locks)
        [ -n "$pid" ] || continue
        if [ -r "/proc/$pid/comm" ]; then
            echo "$path is held by process $pid ($(cat "/proc/$pid/comm"))"
        else
            echo "$path is held by another process"
        fi
        return 0
    done
}

# Returns once no other package manager holds apt's locks, or fails when one still does at the given value of SECONDS.
wait_for_package_manager() {
    local deadline=$1 held
    held=$(held_package_lock)
    [ -n "$held" ] || return 0

    echo "Waiting for another package manager to finish: $held." >&2
    while [ -n "$held" ]; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "Gave up waiting after $((package_lock_wait_seconds / 60)) minutes: $held." \
                "Try again once it has finished." >&2
            return 1
        fi
        sleep 2
        held=$(held_package_lock)
    done
    echo "The other package manager has finished." >&2
}

# What apt-get says when one of apt's locks was taken as it tried to take it, and when it was refused it.
package_lock_taken='Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock directory|Unable to lock the administration directory'
package_lock_refused='Permission denied|are you root'

# Whether apt-get's errors, in the file, tell that another package manager held one of apt's locks.
found_lock_taken() {
    grep -qE "$package_lock_taken" "$1" && ! grep -qE "$package_lock_refused" "$1"
}

# apt-get ARGUMENT..., as root, once no other package manager holds apt's locks. One that found a lock taken
# is tried again until the deadline, also when the other has let go by the time we look: its errors are
# shown as they come and kept to tell so. They are in English, whatever the language of the session.
apt_get() {
    local deadline=$((SECONDS + package_lock_wait_seconds)) as_root=() errors status=1
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    errors=$(mktemp)
    while wait_for_package_manager "$deadline"; do
        # Its output goes on to ours; its errors go to ours and to the file.
        { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive LC_ALL=C apt-get "$@" 2>&1 1>&3 3>&- |
            tee "$errors" >&2 3>&-; } 3>&1 && status=0 && break
        status=$?
        found_lock_taken "$errors" || break
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "Gave up after $((package_lock_wait_seconds / 60)) minutes: other package managers" \
                "kept taking apt's locks. Try again once they have finished." >&2
            break
        fi
        echo "Another package manager took apt's locks first; trying again." >&2
        sleep 2
    done
    rm -f "$errors"
    return "$status"
}

install_packages() {
    local package missing=()
    for package in $(grep -v '^#' scripts/packages.txt); do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    echo "Installing ${missing[*]}"
    apt_get update
    apt_get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset"
    cmake --build --preset "$preset" ${1:+--target "$@"}
}

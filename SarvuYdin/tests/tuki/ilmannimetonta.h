#pragma once
// A file system without unnamed files (O_TMPFILE), as FAT, NFS and many FUSE
// file systems are, for a forked child: from the call on, every open with
// O_TMPFILE fails with EOPNOTSUPP, as such a file system answers. A seccomp
// filter of the child's own; the test process is untouched. False where the
// kernel takes no filter.

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

inline bool ilmanNimetöntä()
{
#if defined(__x86_64__) || defined(__aarch64__)
#if defined(__x86_64__)
    constexpr unsigned arkkitehtuuri = AUDIT_ARCH_X86_64;
#else
    constexpr unsigned arkkitehtuuri = AUDIT_ARCH_AARCH64;
#endif
    // The flags are the third argument of openat(); only their low 32 bits
    // matter. __O_TMPFILE is O_TMPFILE without O_DIRECTORY.
    constexpr unsigned nimetön = O_TMPFILE & ~O_DIRECTORY;
    sock_filter ohjelma[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arkkitehtuuri, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, nimetön, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog suodatin{.len = sizeof(ohjelma) / sizeof(ohjelma[0]), .filter = ohjelma};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &suodatin) == 0;
#else
    return false;
#endif
}

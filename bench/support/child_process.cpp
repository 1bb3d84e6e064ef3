/*
 * Forks, lets the child do the work on its own copy of memory, and passes the result back through
 * a pipe as raw bytes.
 */
#include "child_process.h"

#include <sys/wait.h>
#include <unistd.h>

bool runInChild(const std::function<void(void*)>& work, void* result, std::size_t size) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        close(pipeEnds[0]);
        work(result);
        bool sent = write(pipeEnds[1], result, size) == static_cast<ssize_t>(size);
        _exit(sent ? 0 : 1);
    }
    // With the parent's write end closed, read reports end of file if the child dies early,
    // instead of waiting forever.
    close(pipeEnds[1]);
    std::size_t got = 0;
    while (got < size) {
        ssize_t n = read(pipeEnds[0], static_cast<char*>(result) + got, size - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return got == size && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

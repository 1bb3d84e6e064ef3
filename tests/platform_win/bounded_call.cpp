#include "bounded_call.h"

#include <sys/wait.h>
#include <unistd.h>

bool returns_true_within(const std::function<bool()>& call, unsigned seconds) {
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // The default action of the alarm ends the child at the limit.
        ::alarm(seconds);
        ::_exit(call() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

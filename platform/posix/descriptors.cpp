// Standard input, output and error made sure of before a hosted program opens anything.
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/native/native.h"

void OpenStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lower numbers are open by now, so the new descriptor takes this one.
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened < 0)
            _exit(1);
        if (opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

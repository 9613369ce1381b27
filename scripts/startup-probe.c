/*
 * Start-up probe for scripts/bench-startup.sh: starts a program, waits until a number of its windows with a given
 * title are mapped and, with PROBE_PAINTED=x,y,RRGGBB in the environment, until the screen shows that colour at
 * (x, y) of the last of them (so the window in front is painted there), waits a moment longer, reads the program's
 * peak resident memory, ends the program and prints
 *
 *     <microseconds until mapped> <microseconds until painted> <peak resident kB> <polls>
 *
 * on one line (a time is -1 when it did not come in time, or the program ended first; without PROBE_PAINTED the
 * two times are the same).
 *
 *     startup-probe <title> <windows> <timeout ms> <settle ms> <program> [arguments...]
 *
 * It keeps one connection to the X server ($DISPLAY) and, about every millisecond, looks at the windows that the
 * window manager lists as its clients (_NET_CLIENT_LIST; without a window manager, the whole window tree): a window
 * counts when its name is the title, it is viewable (mapped, and its parents too) and it names no other process than
 * the program. The time runs from just before the program is started, on the monotonic clock.
 *
 * Built by bench-startup.sh with: cc -O2 -Wall -Wextra -o startup-probe startup-probe.c -lX11
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long now_us(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

/* A window can vanish between listing and asking; such errors are expected and ignored. */
static int ignore_errors(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

static Atom net_wm_name, utf8_string, net_client_list, net_wm_pid;
static pid_t program_pid;
static Window found_window; /* the last window found shown */

/* A window that names another process (_NET_WM_PID) is not the program's, say a window left by an earlier run. */
static int belongs_to_program(Display* display, Window window) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    int ours = 1;
    if (XGetWindowProperty(display, window, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data != NULL) {
        const unsigned long* window_pid = (const unsigned long*)data; /* format 32 comes as longs */
        if (type == XA_CARDINAL && format == 32 && count == 1) ours = *window_pid == (unsigned long)program_pid;
        XFree(data);
    }
    return ours;
}

static int has_title(Display* display, Window window, const char* title) {
    int match = 0;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    if (XGetWindowProperty(display, window, net_wm_name, 0, 1024, False, utf8_string, &type, &format, &count, &after,
                           &data) == Success &&
        data != NULL) {
        match = type == utf8_string && strcmp((const char*)data, title) == 0;
        XFree(data);
        if (match) return 1;
    }
    char* name = NULL;
    if (XFetchName(display, window, &name) && name != NULL) {
        match = strcmp(name, title) == 0;
        XFree(name);
    }
    return match;
}

/* The number of viewable windows named title in the tree below window. */
static int count_shown(Display* display, Window window, const char* title) {
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    int found = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &n)) return 0;
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        if (has_title(display, children[i], title) && belongs_to_program(display, children[i])) {
            found_window = children[i];
            ++found;
        }
        found += count_shown(display, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

static int is_shown(Display* display, Window window, const char* title) {
    XWindowAttributes attributes;
    if (!(XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
          has_title(display, window, title) && belongs_to_program(display, window)))
        return 0;
    found_window = window;
    return 1;
}

/* Whether the screen shows the colour 0xRRGGBB at (x, y) of the window: what is in front there is painted. */
static int shows_colour(Display* display, Window root, Window window, int x, int y, unsigned long colour) {
    int at_x, at_y;
    Window child;
    if (!XTranslateCoordinates(display, window, root, x, y, &at_x, &at_y, &child)) return 0;
    XImage* image = XGetImage(display, root, at_x, at_y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel == colour;
}

/* The number of viewable clients of the window manager named title; -1 when there is no client list. */
static int count_clients(Display* display, Window root, const char* title) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    if (XGetWindowProperty(display, root, net_client_list, 0, 4096, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) != Success ||
        type != XA_WINDOW) {
        if (data) XFree(data);
        return -1;
    }
    int found = 0;
    const Window* clients = (const Window*)data;
    for (unsigned long i = 0; i < count; ++i) found += is_shown(display, clients[i], title);
    XFree(data);
    return found;
}

static long peak_resident_kb(pid_t pid) {
    char path[64], line[256];
    long kb = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* file = fopen(path, "r");
    if (!file) return -1;
    while (fgets(line, sizeof line, file))
        if (sscanf(line, "VmHWM: %ld", &kb) == 1) break;
    fclose(file);
    return kb;
}

static void end_program(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, NULL, WNOHANG) == pid) return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
}

int main(int argc, char** argv) {
    if (argc < 6) {
        fprintf(stderr, "usage: startup-probe <title> <windows> <timeout ms> <settle ms> <program> [arguments...]\n");
        return 2;
    }
    const char* title = argv[1];
    const int wanted = atoi(argv[2]);
    const long long timeout = atoll(argv[3]) * 1000, settle = atoll(argv[4]) * 1000;
    int paint_x = 0, paint_y = 0;
    unsigned long paint_colour = 0;
    const char* paint_spec = getenv("PROBE_PAINTED");
    const int paint = paint_spec && sscanf(paint_spec, "%d,%d,%lx", &paint_x, &paint_y, &paint_colour) == 3;

    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "startup-probe: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    utf8_string = XInternAtom(display, "UTF8_STRING", False);
    net_client_list = XInternAtom(display, "_NET_CLIENT_LIST", False);
    net_wm_pid = XInternAtom(display, "_NET_WM_PID", False);
    const Window root = DefaultRootWindow(display);

    const long long start = now_us();
    const pid_t pid = program_pid = fork();
    if (pid < 0) {
        perror("startup-probe: fork");
        return 1;
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM); /* the program ends with the probe */
        close(ConnectionNumber(display));
        dup2(STDERR_FILENO, STDOUT_FILENO); /* the program's output is not part of the result line */
        execv(argv[5], argv + 5);
        fprintf(stderr, "startup-probe: cannot start %s: %s\n", argv[5], strerror(errno));
        _exit(127);
    }

    long long mapped = -1, painted = -1;
    long polls = 0;
    int ended = 0;
    while (now_us() - start < timeout) {
        ++polls;
        if (mapped < 0) {
            int shown = count_clients(display, root, title);
            if (shown < 0) shown = count_shown(display, root, title);
            if (shown >= wanted) mapped = now_us() - start;
        }
        if (mapped >= 0 && (!paint || shows_colour(display, root, found_window, paint_x, paint_y, paint_colour))) {
            painted = now_us() - start;
            break;
        }
        if (waitpid(pid, NULL, WNOHANG) == pid) {
            ended = 1;
            break;
        }
        usleep(1000);
    }

    long kb = -1;
    if (painted >= 0) {
        usleep((useconds_t)settle);
        kb = peak_resident_kb(pid);
    }
    if (!ended) end_program(pid);
    XCloseDisplay(display);
    printf("%lld %lld %ld %ld\n", mapped, painted, kb, polls);
    return painted >= 0 ? 0 : 1;
}

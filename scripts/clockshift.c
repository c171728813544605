// LD_PRELOAD shim: the wall clock reads as CLOCKSHIFT_TO (seconds since the epoch) at the program's first
// look, and runs on from there. Monotonic clocks are left alone. Runs the program or the tests at a chosen
// hour of the week (a Sunday evening, a night shift, a holiday) on SQLite; a PostgreSQL server keeps its own
// clock. scripts/test-at-hour.sh builds it and runs the suite with it.
//   gcc -shared -fPIC -O2 -o clockshift.so scripts/clockshift.c -ldl
//   CLOCKSHIFT_TO=$(date -d "next Sunday 20:30" +%s) LD_PRELOAD=$PWD/clockshift.so ./build/src/app/vizivedur --demo
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <sys/time.h>
#include <time.h>

static long long offset_ns;
static int ready;

static int (*real_clock_gettime)(clockid_t, struct timespec*);

static void init(void) {
    if (ready) return;
    real_clock_gettime = (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
    const char* to = getenv("CLOCKSHIFT_TO");
    struct timespec now;
    real_clock_gettime(CLOCK_REALTIME, &now);
    if (to) offset_ns = (atoll(to) - (long long)now.tv_sec) * 1000000000LL;
    ready = 1;
}

static void shift(struct timespec* ts) {
    long long ns = (long long)ts->tv_sec * 1000000000LL + ts->tv_nsec + offset_ns;
    ts->tv_sec = ns / 1000000000LL;
    ts->tv_nsec = ns % 1000000000LL;
}

int clock_gettime(clockid_t id, struct timespec* ts) {
    init();
    int rc = real_clock_gettime(id, ts);
    if (rc == 0 && (id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE)) shift(ts);
    return rc;
}

int gettimeofday(struct timeval* tv, void* tz) {
    struct timespec ts;
    (void)tz;
    clock_gettime(CLOCK_REALTIME, &ts);
    if (tv) { tv->tv_sec = ts.tv_sec; tv->tv_usec = ts.tv_nsec / 1000; }
    return 0;
}

time_t time(time_t* t) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    if (t) *t = ts.tv_sec;
    return ts.tv_sec;
}

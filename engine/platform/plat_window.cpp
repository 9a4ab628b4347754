// Windows, the message queue, window timers and the single-instance lock.
//
// A window is a procedure with a class and a title; the main window also has
// a system window behind it (SDL) and the display. Handles count up and are
// never reused, so a stale handle stays unknown.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/platform/plat_internal.h"

namespace {

constexpr int kMaxWindows = 8;
constexpr int kQueueCapacity = 256;
constexpr int kMaxTimers = 16;
constexpr int kNameSize = 64;
// The window system never runs a timer faster than this.
constexpr uint32_t kMinTimerPeriodMs = 10;

struct PlatWindowSlot {
    PlatWindow handle;  // 0 = free
    int isMain;
    int destroying;
    char className[kNameSize];
    char title[kNameSize];
    PlatWndProc proc;
};

struct PlatTimer {
    PlatWindow window;  // 0 = free
    uint32_t id;
    uint32_t period;
    uint32_t due;
};

struct PlatWindowRecord {
    PlatWindowSlot windows[kMaxWindows];
    PlatWindow nextHandle;
    PlatWindow mainWindow;
    PlatMsg queue[kQueueCapacity];
    int queueHead;
    int queueCount;
    int quitPending;
    int quitCode;
    PlatTimer timers[kMaxTimers];
    // The instance lock's descriptor. -1 from the start: a zero here would
    // read as a lock already held (and closing it would close stdin).
    int lockFd = -1;
};
PlatWindowRecord wnd;

PlatWindowSlot* FindSlot(PlatWindow window) {
    if (window == 0) return nullptr;
    for (PlatWindowSlot& s : wnd.windows)
        if (s.handle == window) return &s;
    return nullptr;
}

void CopyName(char* dst, const char* src) {
    std::snprintf(dst, kNameSize, "%s", src ? src : "");
}

PlatWindow CreateWindow(const char* className, const char* title, PlatWndProc proc, int isMain) {
    PlatWindowSlot* slot = nullptr;
    for (PlatWindowSlot& s : wnd.windows)
        if (s.handle == 0) {
            slot = &s;
            break;
        }
    if (!slot || !proc) return 0;
    if (isMain && (wnd.mainWindow || !PlatOps().mainWindowOpen(title ? title : ""))) return 0;
    *slot = PlatWindowSlot{};
    slot->handle = ++wnd.nextHandle;
    slot->isMain = isMain;
    CopyName(slot->className, className);
    CopyName(slot->title, title);
    slot->proc = proc;
    if (isMain) wnd.mainWindow = slot->handle;
    return slot->handle;
}

const PlatMsg& QueueAt(int i) { return wnd.queue[(wnd.queueHead + i) % kQueueCapacity]; }

bool TimerQueued(const PlatTimer& t) {
    for (int i = 0; i < wnd.queueCount; ++i) {
        const PlatMsg& m = QueueAt(i);
        if (m.message == WM_TIMER && m.window == t.window && m.wParam == t.id) return true;
    }
    return false;
}

// System events, due timers and the CD player's end of track become queued
// messages. A due timer queues one WM_TIMER at most: ticks missed while the
// program was busy are not made up, as with the window system.
void Pump() {
    PlatOps().pumpEvents();
    if (PlatHeadlessTakeCloseRequest() && wnd.mainWindow) PlatPostMessage(wnd.mainWindow, WM_CLOSE, 0, 0);
    PlatCdPump();
    uint32_t now = PlatGetTicks();
    for (PlatTimer& t : wnd.timers) {
        if (t.window == 0 || static_cast<int32_t>(now - t.due) < 0) continue;
        t.due = now + t.period;
        if (!TimerQueued(t)) PlatPostMessage(t.window, WM_TIMER, t.id, 0);
    }
}

// The first message, or the quit message once the queue is empty.
bool Front(PlatMsg* msg) {
    if (wnd.queueCount > 0) {
        *msg = QueueAt(0);
        return true;
    }
    if (wnd.quitPending) {
        *msg = PlatMsg{0, WM_QUIT, static_cast<uintptr_t>(wnd.quitCode), 0};
        return true;
    }
    return false;
}

// Milliseconds until the next timer is due or a silent CD track ends
// (UINT32_MAX when neither can happen).
uint32_t NextTimerDelay() {
    uint32_t best = PlatCdClockDelay();
    uint32_t now = PlatGetTicks();
    for (const PlatTimer& t : wnd.timers) {
        if (t.window == 0) continue;
        int32_t left = static_cast<int32_t>(t.due - now);
        uint32_t d = left > 0 ? static_cast<uint32_t>(left) : 0;
        if (d < best) best = d;
    }
    return best;
}

void ReleaseLock() {
    if (wnd.lockFd >= 0) close(wnd.lockFd);  // closing drops the flock
    wnd.lockFd = -1;
}

}  // namespace

PlatWindow PlatMainWindow() { return wnd.mainWindow; }

void PlatWindowReset() {
    for (PlatWindowSlot& s : wnd.windows)
        if (s.handle && s.isMain && PlatOps().mainWindowClose) PlatOps().mainWindowClose();
    ReleaseLock();
    wnd = PlatWindowRecord{};
    wnd.lockFd = -1;
}

PlatWindow PlatCreateMainWindow(const char* className, const char* title, PlatWndProc proc) {
    return CreateWindow(className, title, proc, 1);
}

PlatWindow PlatCreateHiddenWindow(const char* className, const char* title, PlatWndProc proc) {
    return CreateWindow(className, title, proc, 0);
}

int PlatDestroyWindow(PlatWindow window) {
    PlatWindowSlot* slot = FindSlot(window);
    if (!slot || slot->destroying) return 0;
    // The window stays valid while its procedure handles WM_DESTROY.
    slot->destroying = 1;
    slot->proc(window, WM_DESTROY, 0, 0);
    slot = FindSlot(window);
    if (!slot) return 1;  // a reset from inside the procedure
    if (slot->isMain) {
        if (PlatOps().mainWindowClose) PlatOps().mainWindowClose();
        wnd.mainWindow = 0;
    }
    *slot = PlatWindowSlot{};
    for (PlatTimer& t : wnd.timers)
        if (t.window == window) t = PlatTimer{};
    // Drop the window's queued messages, keeping the order of the others.
    int kept = 0;
    for (int i = 0; i < wnd.queueCount; ++i) {
        PlatMsg m = QueueAt(i);
        if (m.window != window) wnd.queue[(wnd.queueHead + kept++) % kQueueCapacity] = m;
    }
    wnd.queueCount = kept;
    return 1;
}

int PlatIsWindow(PlatWindow window) { return FindSlot(window) ? 1 : 0; }

PlatWindow PlatFindWindow(const char* className, const char* title) {
    for (const PlatWindowSlot& s : wnd.windows) {
        if (s.handle == 0) continue;
        if (className && std::strcmp(className, s.className) != 0) continue;
        if (title && std::strcmp(title, s.title) != 0) continue;
        return s.handle;
    }
    return 0;
}

void PlatSetWindowedStyle(PlatWindow window, int windowed) {
    if (window == 0 || window != wnd.mainWindow) return;
    if (PlatOps().setWindowedStyle) PlatOps().setWindowedStyle(windowed);
}

int PlatPostMessage(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Window 0 is a thread message (it reaches no procedure); other handles must exist.
    if (window != 0 && !FindSlot(window)) return 0;
    if (wnd.queueCount == kQueueCapacity) return 0;
    wnd.queue[(wnd.queueHead + wnd.queueCount) % kQueueCapacity] = PlatMsg{window, message, wParam, lParam};
    ++wnd.queueCount;
    return 1;
}

intptr_t PlatSendMessage(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    PlatWindowSlot* slot = FindSlot(window);
    return slot ? slot->proc(window, message, wParam, lParam) : 0;
}

void PlatPostQuitMessage(int exitCode) {
    wnd.quitPending = 1;
    wnd.quitCode = exitCode;
}

int PlatPeekMessage(PlatMsg* msg) {
    Pump();
    PlatMsg m;
    if (!Front(&m)) return 0;
    if (msg) *msg = m;
    return 1;
}

int PlatGetMessage(PlatMsg* msg) {
    PlatMsg m;
    for (;;) {
        // A message already queued (PlatPeekMessage has just pumped for it)
        // is taken without asking the window system again.
        if (wnd.queueCount == 0) Pump();
        if (Front(&m)) break;
        uint32_t delay = NextTimerDelay();
        if (PlatVirtualClock() && delay != UINT32_MAX) {
            // The virtual clock runs to the next event; in a window (a
            // replay) 10 ms at a time, so that the window's events are seen.
            PlatSleep(PlatIsHeadless() || delay < 10 ? delay : 10);
        } else if (PlatOps().idleWait) {
            PlatOps().idleWait(delay < 10 ? delay : 10);
        } else {
            // Headless with nothing queued and no timer: nothing can ever arrive.
            if (msg) *msg = PlatMsg{0, WM_NULL, 0, 0};
            return -1;
        }
    }
    if (wnd.queueCount > 0) {
        wnd.queueHead = (wnd.queueHead + 1) % kQueueCapacity;
        --wnd.queueCount;
    } else {
        wnd.quitPending = 0;
    }
    if (msg) *msg = m;
    return m.message == WM_QUIT ? 0 : 1;
}

intptr_t PlatDispatchMessage(const PlatMsg* msg) {
    if (!msg) return 0;
    return PlatSendMessage(msg->window, msg->message, msg->wParam, msg->lParam);
}

intptr_t PlatDefWindowProc(PlatWindow window, uint32_t message, uintptr_t, intptr_t) {
    if (message == WM_CLOSE) PlatDestroyWindow(window);
    return 0;
}

int PlatSetTimer(PlatWindow window, uint32_t id, uint32_t periodMs) {
    if (!FindSlot(window)) return 0;
    uint32_t period = periodMs < kMinTimerPeriodMs ? kMinTimerPeriodMs : periodMs;
    PlatTimer* slot = nullptr;
    for (PlatTimer& t : wnd.timers) {
        if (t.window == window && t.id == id) {
            slot = &t;  // setting it again restarts it with the new period
            break;
        }
        if (!slot && t.window == 0) slot = &t;
    }
    if (!slot) return 0;
    *slot = PlatTimer{window, id, period, PlatGetTicks() + period};
    return 1;
}

int PlatKillTimer(PlatWindow window, uint32_t id) {
    if (window == 0) return 0;
    for (PlatTimer& t : wnd.timers)
        if (t.window == window && t.id == id) {
            t = PlatTimer{};
            return 1;
        }
    return 0;
}

// --- Single instance -------------------------------------------------------

namespace {
std::string lockFolderOverride;
bool lockFolderSet = false;  // headless default: the working directory

std::string LockFolder() {
    if (PlatIsHeadless() && !lockFolderSet) return ".";
    if (!lockFolderOverride.empty()) return lockFolderOverride;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime ? runtime : "/tmp";
}
}  // namespace

void PlatHeadless::SetInstanceLockFolder(const char* folder) {
    lockFolderSet = true;
    lockFolderOverride = folder ? folder : "";
}

int PlatInstanceLockPath(const char* className, char* out, size_t outSize) {
    std::string name;
    for (const char* p = className ? className : ""; *p; ++p) {
        char c = *p;
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
        name += plain ? c : '_';
    }
    int n = std::snprintf(out, outSize, "%s/%s.lock", LockFolder().c_str(), name.c_str());
    return n > 0 && static_cast<size_t>(n) < outSize ? 1 : 0;
}

int PlatAcquireInstanceLock(const char* className) {
    if (wnd.lockFd >= 0) return 1;
    char path[4096];
    if (!PlatInstanceLockPath(className, path, sizeof path)) return 0;
    int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return 1;  // no place for a lock: run rather than refuse to start
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return 0;
    }
    wnd.lockFd = fd;
    return 1;
}

void PlatReleaseInstanceLock() { ReleaseLock(); }

void PlatInstanceLockReset() {
    lockFolderOverride.clear();
    lockFolderSet = false;
}

"""A panel of the test's own: a dock window along the top of the screen that reserves its height
through _NET_WM_STRUT_PARTIAL, as a desktop's top bar does. Runs until killed."""
import ctypes
import sys

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XCreateSimpleWindow.restype = ctypes.c_ulong
x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                    ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XSetWMNormalHints.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]


class SizeHints(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_long)] + [(name, ctypes.c_int) for name in (
        "x", "y", "width", "height", "min_width", "min_height", "max_width", "max_height", "width_inc",
        "height_inc", "min_aspect_x", "min_aspect_y", "max_aspect_x", "max_aspect_y", "base_width", "base_height",
        "win_gravity")]


US_POSITION, US_SIZE = 1, 2

PROP_MODE_REPLACE = 0


def main():
    width, height = int(sys.argv[1]), int(sys.argv[2])
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("no X display")
    root = x11.XDefaultRootWindow(display)
    window = x11.XCreateSimpleWindow(display, root, 0, 0, width, height, 0, 0, 0x404040)

    def atom(name):
        return x11.XInternAtom(display, name.encode(), 0)

    def set_cardinals(name, kind, values):
        array = (ctypes.c_long * len(values))(*values)
        x11.XChangeProperty(display, window, atom(name), kind, 32, PROP_MODE_REPLACE, array, len(values))

    set_cardinals("_NET_WM_WINDOW_TYPE", atom("ATOM"), [atom("_NET_WM_WINDOW_TYPE_DOCK")])
    # left, right, top, bottom, then the start and end of each edge's strut.
    set_cardinals("_NET_WM_STRUT_PARTIAL", atom("CARDINAL"), [0, 0, height, 0, 0, 0, 0, 0, 0, width - 1, 0, 0])
    set_cardinals("_NET_WM_STRUT", atom("CARDINAL"), [0, 0, height, 0])
    # Where it asks to be, at the top: a window manager places a window without a position where it likes.
    hints = SizeHints(flags=US_POSITION | US_SIZE, x=0, y=0, width=width, height=height)
    x11.XSetWMNormalHints(display, window, ctypes.byref(hints))
    x11.XMapWindow(display, window)
    x11.XSync(display, 0)
    print("mapped", flush=True)
    sys.stdin.read()  # until the test closes the pipe or kills it


main()

package jp.orvaldi.brevlin.host;

import com.jogamp.newt.event.MouseAdapter;
import com.jogamp.newt.event.MouseEvent;
import com.jogamp.newt.event.WindowAdapter;
import com.jogamp.newt.event.WindowEvent;
import com.jogamp.nativewindow.WindowClosingProtocol.WindowClosingMode;
import com.jogamp.newt.opengl.GLWindow;
import com.jogamp.opengl.GLAutoDrawable;
import com.jogamp.opengl.GLCapabilities;
import com.jogamp.opengl.GLEventListener;
import com.jogamp.opengl.GLProfile;
import java.nio.file.Files;
import java.util.HashSet;
import java.util.Set;
import jp.orvaldi.Brevlin.BrevlinNative;

// The game in a desktop window, run through libbrevlin.so as a mobile host runs
// it: a GL ES 2 surface, 60 steps a second, the mouse and touch fingers, minimising
// and restoring as going to the background and back.
//
// One thread, the engine thread, makes every call into the game and draws: the
// window's own event thread only hands touches over (the library queues them).
public final class HostMain {
    private static final double STEP_SECONDS = 1.0 / 60.0;
    // After a stall (a debugger, a busy machine) the game catches up this much at most.
    private static final int MAX_STEPS_PER_FRAME = 5;

    private final HostOptions options;
    private final GLWindow window;
    private final FrameFit fit;
    private volatile boolean closing;
    private boolean contextNew;
    private boolean sizeChanged;
    private int surfaceWidth;
    private int surfaceHeight;
    private boolean inBackground;
    private long nextStepNanos;
    // The thread that called nativeInit: the library takes ticks, frames and surface
    // calls from it alone.
    private Thread engineThread;

    private HostMain(HostOptions options) {
        this.options = options;
        this.fit = new FrameFit(options.frameWidth, options.frameHeight);
        GLCapabilities caps = new GLCapabilities(GLProfile.get(GLProfile.GLES2));
        window = GLWindow.create(caps);
        window.setTitle("Brevlin");
        window.setSize(options.frameWidth, options.frameHeight);
        // The engine thread ends the game and then the window, in that order.
        window.setDefaultCloseOperation(WindowClosingMode.DO_NOTHING_ON_CLOSE);
        window.addGLEventListener(new Surface());
        window.addMouseListener(new Fingers());
        window.addWindowListener(new WindowAdapter() {
            @Override
            public void windowDestroyNotify(WindowEvent event) {
                closing = true;
            }
        });
    }

    public static void main(String[] args) throws Exception {
        HostOptions options = HostOptions.parse(args);
        if (options == null) System.exit(2);
        BrevlinNative.load(options.library.toAbsolutePath().toString());
        Files.createDirectories(options.dataDir);
        new HostMain(options).run();
        System.exit(0);
    }

    private void run() {
        BrevlinNative.nativeSetLogLevel(options.logLevel);
        if (options.seed != null) BrevlinNative.nativeSetSeed(options.seed);
        engineThread = Thread.currentThread();
        if (!BrevlinNative.nativeInit(options.frameWidth, options.frameHeight,
                    options.resources.toString(), options.dataDir.toString())) {
            System.err.println("host: the game did not start");
            System.exit(1);
        }
        window.setVisible(true);
        nextStepNanos = System.nanoTime();
        while (!closing) {
            followVisibility();
            if (inBackground) {
                sleepMillis(50);
                continue;
            }
            // display() runs the listener below on this thread: steps, then the frame.
            window.display();
            sleepUntil(nextStepNanos);
        }
        BrevlinNative.nativeShutdown();
        window.destroy();
    }

    // A minimised window is unmapped, and NEWT then reports it invisible.
    private void followVisibility() {
        boolean hidden = !window.isVisible();
        if (hidden == inBackground) return;
        inBackground = hidden;
        if (hidden) {
            BrevlinNative.nativePause();
        } else {
            BrevlinNative.nativeResume();
            nextStepNanos = System.nanoTime();
        }
    }

    private void runDueSteps() {
        long now = System.nanoTime();
        long step = (long) (STEP_SECONDS * 1e9);
        int steps = 0;
        while (nextStepNanos <= now && steps < MAX_STEPS_PER_FRAME) {
            BrevlinNative.nativeTick();
            nextStepNanos += step;
            ++steps;
        }
        if (nextStepNanos <= now) nextStepNanos = now + step;
    }

    private final class Surface implements GLEventListener {
        @Override
        public void init(GLAutoDrawable drawable) {
            contextNew = true;
        }

        @Override
        public void reshape(GLAutoDrawable drawable, int x, int y, int width, int height) {
            surfaceWidth = width;
            surfaceHeight = height;
            fit.setSurface(width, height);
            sizeChanged = true;
        }

        @Override
        public void display(GLAutoDrawable drawable) {
            // NEWT also draws on its own event thread when the window is exposed; the
            // engine thread's next frame follows soon after.
            if (Thread.currentThread() != engineThread) return;
            if (contextNew) {
                BrevlinNative.nativeSurfaceCreated();
                contextNew = false;
                sizeChanged = true;
            }
            if (sizeChanged) {
                if (surfaceWidth == 0) {
                    surfaceWidth = drawable.getSurfaceWidth();
                    surfaceHeight = drawable.getSurfaceHeight();
                    fit.setSurface(surfaceWidth, surfaceHeight);
                }
                BrevlinNative.nativeSurfaceChanged(surfaceWidth, surfaceHeight);
                sizeChanged = false;
            }
            runDueSteps();
            BrevlinNative.nativeDraw();
        }

        @Override
        public void dispose(GLAutoDrawable drawable) {}
    }

    // Every pointer is a finger of its own, passed with the window's pointer id: the
    // left button, and each finger on a touch screen. Positions go to the game in frame
    // pixels. The pointer that pressed or released is the event's first.
    private final class Fingers extends MouseAdapter {
        private final Set<Short> down = new HashSet<>();

        @Override
        public void mousePressed(MouseEvent event) {
            if (!isFinger(event)) return;
            short id = event.getPointerId(0);
            if (down.contains(id)) return;
            float[] at = fit.toFrame(event.getX(0), event.getY(0));
            if (at == null) return;  // on a letterbox bar
            down.add(id);
            BrevlinNative.nativePointerDown(id, at[0], at[1]);
        }

        @Override
        public void mouseDragged(MouseEvent event) {
            for (int i = 0; i < event.getPointerCount(); ++i) {
                short id = event.getPointerId(i);
                if (!down.contains(id)) continue;
                float[] at = fit.toFrameClamped(event.getX(i), event.getY(i));
                BrevlinNative.nativePointerMove(id, at[0], at[1]);
            }
        }

        @Override
        public void mouseReleased(MouseEvent event) {
            if (!isFinger(event)) return;
            short id = event.getPointerId(0);
            if (!down.remove(id)) return;
            float[] at = fit.toFrameClamped(event.getX(0), event.getY(0));
            BrevlinNative.nativePointerUp(id, at[0], at[1]);
        }

        // A mouse's other buttons are no fingers.
        private boolean isFinger(MouseEvent event) {
            return event.getPointerType(0) != MouseEvent.PointerType.Mouse
                    || event.getButton() == MouseEvent.BUTTON1;
        }
    }

    private static void sleepUntil(long nanos) {
        long wait = nanos - System.nanoTime();
        if (wait > 0) sleepMillis(Math.max(1, wait / 1_000_000));
    }

    private static void sleepMillis(long millis) {
        try {
            Thread.sleep(millis);
        } catch (InterruptedException stop) {
            Thread.currentThread().interrupt();
        }
    }
}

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
import jp.orvaldi.Brevlin.BrevlinNative;

// The game in a desktop window, run through libbrevlin.so as a mobile host runs
// it: a GL ES 2 surface, 60 steps a second, the mouse as the finger, minimising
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
        window.addMouseListener(new Finger());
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

    // The left button is the finger; positions go to the game in frame pixels.
    private final class Finger extends MouseAdapter {
        private boolean down;

        @Override
        public void mousePressed(MouseEvent event) {
            if (event.getButton() != MouseEvent.BUTTON1 || down) return;
            float[] at = fit.toFrame(event.getX(), event.getY());
            if (at == null) return;  // on a letterbox bar
            down = true;
            BrevlinNative.nativeTouchDown(at[0], at[1]);
        }

        @Override
        public void mouseDragged(MouseEvent event) {
            if (!down) return;
            float[] at = fit.toFrameClamped(event.getX(), event.getY());
            BrevlinNative.nativeTouchMove(at[0], at[1]);
        }

        @Override
        public void mouseReleased(MouseEvent event) {
            if (event.getButton() != MouseEvent.BUTTON1 || !down) return;
            down = false;
            float[] at = fit.toFrameClamped(event.getX(), event.getY());
            BrevlinNative.nativeTouchUp(at[0], at[1]);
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

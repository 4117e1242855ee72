#pragma once

/** Whether an OpenGL context may be attached. On an X display without OpenGL, such as many remote ones, the framework
    would crash the host in the attempt.
*/
bool displaySupportsOpenGL();

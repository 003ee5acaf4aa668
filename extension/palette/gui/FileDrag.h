#pragma once
// How the palette's windows answer a drag passing over them: only a drag that brings files (URLs, as
// a file manager gives them) is taken, and only where the place wants a drop at all.

class QDropEvent;

namespace zuno
{

// Accepts the drag's proposed action when it carries URLs and `wanted`; ignores it otherwise.
void answerFileDrag(QDropEvent *drag, bool wanted = true);

} // namespace zuno

#include "render/BlitCopy.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>
#include <algorithm>

#ifndef GL_READ_FRAMEBUFFER
#define GL_READ_FRAMEBUFFER 0x8CA8
#endif
#ifndef GL_DRAW_FRAMEBUFFER
#define GL_DRAW_FRAMEBUFFER 0x8CA9
#endif
#ifndef GL_DRAW_FRAMEBUFFER_BINDING
#define GL_DRAW_FRAMEBUFFER_BINDING 0x8CA6
#endif
#ifndef GL_READ_FRAMEBUFFER_BINDING
#define GL_READ_FRAMEBUFFER_BINDING 0x8CAA
#endif
#ifndef GL_COLOR_ATTACHMENT0
#define GL_COLOR_ATTACHMENT0 0x8CE0
#endif
#ifndef GL_FRAMEBUFFER_COMPLETE
#define GL_FRAMEBUFFER_COMPLETE 0x8CD5
#endif
#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif

namespace KE {

namespace {

// The framebuffer entry points are not part of the base library every system exports; they are
// looked up once (the addresses do not depend on the context).
struct FramebufferCalls {
    void (*genFramebuffers)(GLsizei, GLuint*) = nullptr;
    void (*deleteFramebuffers)(GLsizei, const GLuint*) = nullptr;
    void (*bindFramebuffer)(GLenum, GLuint) = nullptr;
    void (*framebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint) = nullptr;
    GLenum (*checkFramebufferStatus)(GLenum) = nullptr;
    void (*blitFramebuffer)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum) = nullptr;
    bool complete = false;
};

template <typename Pointer>
void Find(Pointer& pointer, const char* name, const char* extensionName) {
    pointer = reinterpret_cast<Pointer>(sf::Context::getFunction(name));
    if (!pointer) pointer = reinterpret_cast<Pointer>(sf::Context::getFunction(extensionName));
}

const FramebufferCalls* Calls() {
    static const FramebufferCalls calls = [] {
        FramebufferCalls c;
        Find(c.genFramebuffers, "glGenFramebuffers", "glGenFramebuffersEXT");
        Find(c.deleteFramebuffers, "glDeleteFramebuffers", "glDeleteFramebuffersEXT");
        Find(c.bindFramebuffer, "glBindFramebuffer", "glBindFramebufferEXT");
        Find(c.framebufferTexture2D, "glFramebufferTexture2D", "glFramebufferTexture2DEXT");
        Find(c.checkFramebufferStatus, "glCheckFramebufferStatus", "glCheckFramebufferStatusEXT");
        Find(c.blitFramebuffer, "glBlitFramebuffer", "glBlitFramebufferEXT");
        c.complete = c.genFramebuffers && c.deleteFramebuffers && c.bindFramebuffer && c.framebufferTexture2D &&
                     c.checkFramebufferStatus && c.blitFramebuffer;
        return c;
    }();
    return calls.complete ? &calls : nullptr;
}

void ClearErrors() {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace

BlitCopy::~BlitCopy() {
    const FramebufferCalls* gl = Calls();
    const sf::Uint64 current = sf::Context::getActiveContextId();
    // A framebuffer can only be deleted in its own context; the others go with their contexts.
    for (const Source& source : mSources)
        if (gl && source.framebuffer != 0 && source.context == current) gl->deleteFramebuffers(1, &source.framebuffer);
}

bool BlitCopy::PrepareLayout(sf::Texture& texture) {
    const GLuint handle = texture.getNativeHandle();
    if (handle == 0 || sf::Context::getActiveContextId() == 0) return false;
    ClearErrors();
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, handle);
    // The storage may be larger than the picture where the system wants power-of-two sizes.
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    bool done = false;
    if (width > 0 && height > 0) {
        // Unsized "RGBA" lets the driver keep the pixels in the layout they are handed over in.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        done = glGetError() == GL_NO_ERROR;
    }
    // SFML remembers which texture it bound last: the binding goes back as it was.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return done;
}

BlitCopy::Source* BlitCopy::SourceFor(sf::Uint64 context, unsigned texture) {
    for (Source& source : mSources)
        if (source.context == context && source.texture == texture) return &source;
    mSources.push_back(Source{context, 0, texture, false});
    return &mSources.back();
}

bool BlitCopy::Draw(sf::RenderTarget& target, const sf::Texture& texture) {
    const sf::Vector2u size = texture.getSize();
    return Draw(target, texture, sf::IntRect(0, 0, static_cast<int>(size.x), static_cast<int>(size.y)));
}

BlitCopy::Source* BlitCopy::Bind(sf::RenderTarget& target, const sf::Texture& texture, unsigned binding,
                                  int& previous) {
    const FramebufferCalls* gl = Calls();
    const GLuint handle = texture.getNativeHandle();
    if (!gl || handle == 0 || !target.setActive(true)) return nullptr;
    const sf::Uint64 context = sf::Context::getActiveContextId();
    if (context == 0) return nullptr;
    glGetIntegerv(binding == GL_READ_FRAMEBUFFER ? GL_READ_FRAMEBUFFER_BINDING : GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    Source& source = *SourceFor(context, handle);
    const bool fresh = source.framebuffer == 0;
    if (fresh) gl->genFramebuffers(1, &source.framebuffer);
    if (source.framebuffer == 0) return nullptr;
    gl->bindFramebuffer(binding, source.framebuffer);
    if (fresh) {
        gl->framebufferTexture2D(binding, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handle, 0);
        source.complete = gl->checkFramebufferStatus(binding) == GL_FRAMEBUFFER_COMPLETE;
    }
    return &source;
}

bool BlitCopy::Draw(sf::RenderTarget& target, const sf::Texture& texture, const sf::IntRect& area) {
    return Draw(target, texture, area, sf::Vector2i(area.left, area.top));
}

bool BlitCopy::Draw(sf::RenderTarget& target, const sf::Texture& texture, const sf::IntRect& area, sf::Vector2i to) {
    const FramebufferCalls* gl = Calls();
    if (!gl) return false;
    GLint previousRead = 0;
    const Source* source = Bind(target, texture, GL_READ_FRAMEBUFFER, previousRead);
    if (!source) return false;
    if (source->complete) {
        const sf::Vector2u size = texture.getSize(), targetSize = target.getSize();
        const GLint top = static_cast<GLint>(targetSize.y);
        // Clipped to the texture's picture and, once moved, to the target.
        const GLint dx = to.x - area.left, dy = to.y - area.top;
        const GLint x0 = std::max({area.left, 0, -dx});
        const GLint x1 = std::min({area.left + area.width, static_cast<GLint>(size.x), static_cast<GLint>(targetSize.x) - dx});
        const GLint y0 = std::max({area.top, 0, -dy});
        const GLint y1 = std::min({area.top + area.height, static_cast<GLint>(size.y), static_cast<GLint>(targetSize.y) - dy});
        // The texture's first row is the picture's top and goes to the target's top row, which
        // the target numbers last: read bottom up. A window keeps its rows top first as well, so
        // for a window the driver sees two flips that cancel out and copies memory straight.
        if (x0 < x1 && y0 < y1)
            gl->blitFramebuffer(x0, y1, x1, y0, x0 + dx, top - y1 - dy, x1 + dx, top - y0 - dy, GL_COLOR_BUFFER_BIT,
                                GL_NEAREST);
    }
    gl->bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
    return source->complete;
}

bool BlitCopy::TakeFrom(sf::RenderTarget& target, sf::Texture& texture) {
    const FramebufferCalls* gl = Calls();
    if (!gl) return false;
    const sf::Vector2u size = texture.getSize(), targetSize = target.getSize();
    if (size.x < targetSize.x || size.y < targetSize.y) return false;
    GLint previousDraw = 0;
    const Source* source = Bind(target, texture, GL_DRAW_FRAMEBUFFER, previousDraw);
    if (!source) return false;
    if (source->complete) {
        const GLint width = static_cast<GLint>(targetSize.x), height = static_cast<GLint>(targetSize.y);
        // The target's top row (its last) becomes the texture's first: written bottom up.
        gl->blitFramebuffer(0, height, width, 0, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    gl->bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousDraw));
    return source->complete;
}

}  // namespace KE

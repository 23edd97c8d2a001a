// A textured rectangle: a whole image file, a rectangle of a texture, or a sprite-sheet frame.
// The content size is the frame's untrimmed size; trimming and rotation on the sheet are undone.
#pragma once

#include "engine/render/Program.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite (draws nothing until given a texture or frame).
    static RefPtr<Sprite> create();
    // An image file found through FileUtils; null when it cannot be read.
    static RefPtr<Sprite> create(const std::string& fileName);
    static RefPtr<Sprite> createWithTexture(Borrowed<Texture2D> texture);
    static RefPtr<Sprite> createWithTexture(Borrowed<Texture2D> texture, const Rect& rect,
                                            bool rotated = false);
    static RefPtr<Sprite> createWithSpriteFrame(Borrowed<SpriteFrame> frame);
    // A frame from the sprite-frame cache; null when there is none of that name.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    bool initWithFile(const std::string& fileName);
    bool initWithTexture(Borrowed<Texture2D> texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(Borrowed<SpriteFrame> frame);

    void setSpriteFrame(Borrowed<SpriteFrame> frame);
    // False when the cache has no such frame (the sprite is left as it was).
    bool setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void setTexture(Borrowed<Texture2D> texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // Shows `rect` of the texture (pixels from the top-left) at its own size.
    void setTextureRect(const Rect& rect, bool rotated = false, Size untrimmedSize = {});
    const Rect& getTextureRect() const { return rect_; }

    void setBlendFunc(BlendFunc blend)
    {
        blend_ = blend;
        blendSet_ = true;
    }
    BlendFunc getBlendFunc() const;
    // Draws with this program and its uniforms instead of the default one.
    void setProgramState(Borrowed<ProgramState> state) { programState_ = state; }
    ProgramState* getProgramState() const { return programState_.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // The quad in node space with texture coordinates, before colour (exposed for subclasses).
    const Quad& localQuad() const { return quad_; }

protected:
    void updateQuad();
    // The colour every vertex takes this frame.
    Color4B drawColor() const;
    // A sprite showing the whole of a mostly transparent image draws only its content boxes
    // (see ContentTiles): these triangles, in node space, instead of the quad.
    struct Mesh {
        std::vector<Vertex> local, world; // quads; the first `vertexCount` are the mesh
        std::vector<std::uint16_t> indices;
        std::size_t vertexCount = 0;
    };
    // Whether the sprite shows its texture's content boxes as a mesh (the texture has them and
    // the sprite shows all of it, unturned); `area` is where the texture lies in node space.
    bool showsContentTiles(Rect& area) const;
    void drawMesh(Renderer& renderer, const AffineTransform& nodeToWorld, Mesh& mesh);
    std::unique_ptr<Mesh> mesh_;

    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;
    RefPtr<ProgramState> programState_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    BlendFunc blend_;
    bool blendSet_ = false;
    Quad quad_{};
};

} // namespace engine

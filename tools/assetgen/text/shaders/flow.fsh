// Flowing sprites: the texture scrolls endlessly inside the sprite's own rectangle.
// flowCountX / flowCountY are the offsets as fractions of the texture's width and height; the
// sample point wraps round, so the picture re-enters on the other side.
#ifdef GL_ES
precision mediump float;
#endif

varying vec2 v_texCoord;
varying vec4 v_fragmentColor;

uniform sampler2D u_texture;
uniform float flowCountX;
uniform float flowCountY;

void main()
{
    vec2 uv = fract(v_texCoord + vec2(flowCountX, flowCountY));
    gl_FragColor = texture2D(u_texture, uv) * v_fragmentColor;
}

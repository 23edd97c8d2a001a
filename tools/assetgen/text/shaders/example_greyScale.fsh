// Grey sprites: mixes the texture's grey rendering with its own colours.
// u_BlendValue 0 shows grey, 1 the unaltered texture; colorRate holds the luminance weights times
// a rate (above 1 brightens the grey).
#ifdef GL_ES
precision mediump float;
#endif

varying vec2 v_texCoord;
varying vec4 v_fragmentColor;

uniform sampler2D u_texture;
uniform float u_BlendValue;
uniform vec3 colorRate;

void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    float grey = dot(texel.rgb, colorRate);
    vec3 rgb = mix(vec3(grey), texel.rgb, u_BlendValue);
    gl_FragColor = vec4(rgb, texel.a) * v_fragmentColor;
}

#include "tools/vaultpack/PackList.h"

#include "tools/vaultpack/GlyphRenderer.h"
#include "tools/vaultpack/SurfacePicture.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace vaultpack {

namespace {

struct TextureSize {
    int width;
    int height;
};

// The Direct3D renderer makes no texture with a side, its border included,
// above 2048 pixels and the picture is not drawn; OpenGL resamples what is
// larger than its driver's largest texture. Every picture, a run-length
// frame as much as a texture, is drawn from a texture of its own.
constexpr int kLargestTextureSide = 2048;
constexpr int kTextureBorder = 2;

// One pass over the list; a sprite is written when the next sprite, texture
// or font starts, or at the end, so its actions and frames can follow it.
class ListReader {
public:
    ListReader(const std::string& listPath, vaultwriter::VaultWriter& vault,
               std::vector<std::string>* warnings)
        : m_listPath(listPath),
          m_vault(vault),
          m_warnings(warnings)
    {
        const std::size_t slash = listPath.rfind('/');
        m_folder = slash == std::string::npos ? "" : listPath.substr(0, slash + 1);
    }

    bool Run(std::string& error)
    {
        std::ifstream list(m_listPath);
        if (!list) {
            error = "cannot open packing list " + m_listPath;
            return false;
        }
        std::string text;
        for (m_line = 1; std::getline(list, text); ++m_line) {
            std::istringstream words(text);
            std::vector<std::string> fields;
            for (std::string word; words >> word;) fields.push_back(word);
            if (fields.empty() || fields[0][0] == '#') continue;
            if (!Line(fields)) return Failed(error);
        }
        return Flush() || Failed(error);
    }

private:
    enum class Open { Nothing, Sprite, TexSprite };

    bool Fail(const std::string& why)
    {
        m_error = why;
        m_errorLine = m_line;
        return false;
    }

    bool FailAt(int line, const std::string& why)
    {
        Fail(why);
        m_errorLine = line;
        return false;
    }

    void WarnIfTooLarge(int width, int height, int border)
    {
        const int largest = kLargestTextureSide - border;
        if (!m_warnings || (width <= largest && height <= largest)) return;
        m_warnings->push_back(
            m_listPath + ":" + std::to_string(m_line) + ": warning: the picture is " +
            std::to_string(width) + "x" + std::to_string(height) + ", more than " +
            std::to_string(largest) +
            " pixels a side: the Direct3D renderer cannot draw it, and OpenGL draws it "
            "resampled where the driver's textures are smaller");
    }

    bool Failed(std::string& error) const
    {
        error = m_listPath + ":" + std::to_string(m_errorLine) + ": " + m_error;
        return false;
    }

    // A second record of one name could never be found: the vault's lookups
    // return the first, and a sprite hides a texture sprite of its name.
    bool NewName(std::map<std::string, int>& names, const char* kind, const std::string& name)
    {
        const auto first = names.emplace(name, m_line);
        if (!first.second)
            return Fail(std::string("the ") + kind + " name " + name +
                        " was given before, on line " + std::to_string(first.first->second));
        return true;
    }

    // A sprite node shows nothing for an action without frames.
    template <class SpriteRecord>
    bool HasFrames(const SpriteRecord& sprite)
    {
        if (sprite.actions.empty())
            return FailAt(m_spriteLine, "sprite " + sprite.name + " has no frames");
        for (std::size_t i = 0; i < sprite.actions.size(); ++i)
            if (sprite.actions[i].frames.empty())
                return FailAt(m_actionLines[i], "action " + sprite.actions[i].name + " of sprite " +
                                                    sprite.name + " has no frames");
        return true;
    }

    bool Int(const std::string& word, const char* what, int& value)
    {
        errno = 0;
        char* end = nullptr;
        const long parsed = std::strtol(word.c_str(), &end, 10);
        if (word.empty() || *end != '\0' || errno != 0 || parsed < INT_MIN || parsed > INT_MAX)
            return Fail(std::string(what) + " is not a whole number: '" + word + "'");
        value = int(parsed);
        return true;
    }

    bool Fields(const std::vector<std::string>& fields, std::size_t least, std::size_t most, const char* form)
    {
        if (fields.size() - 1 < least || fields.size() - 1 > most)
            return Fail("'" + fields[0] + "' takes " + form);
        return true;
    }

    std::string Path(const std::string& file) const { return file[0] == '/' ? file : m_folder + file; }

    bool Picture(const std::string& file, const vaultwriter::Picture*& picture)
    {
        const std::string path = Path(file);
        auto found = m_pictures.find(path);
        if (found == m_pictures.end()) {
            vaultwriter::Picture loaded;
            std::string why;
            if (!LoadPicture(path, loaded, why)) return Fail(why);
            found = m_pictures.emplace(path, std::move(loaded)).first;
        }
        picture = &found->second;
        return true;
    }

    bool Line(const std::vector<std::string>& f)
    {
        const std::string& keyword = f[0];
        if (keyword == "sprite" || keyword == "texsprite") return StartSprite(f);
        if (keyword == "action") return StartAction(f);
        if (keyword == "frame") return AddFrame(f);
        if (keyword == "texture") return AddTexture(f);
        if (keyword == "texframe") return AddTexFrame(f);
        if (keyword == "font") return AddFont(f);
        return Fail("unknown keyword '" + keyword + "'");
    }

    bool Flush()
    {
        const Open open = m_open;
        m_open = Open::Nothing;
        if (open == Open::TexSprite) {
            if (!HasFrames(m_texSprite)) return false;
            m_vault.AddTexSprite(m_texSprite);
        }
        if (open == Open::Sprite) {
            if (!HasFrames(m_sprite)) return false;
            if (!m_vault.AddSprite(m_sprite))
                return FailAt(m_spriteLine,
                              "sprite " + m_sprite.name +
                                  " cannot be stored (a picture wider than 32767 pixels?)");
        }
        return true;
    }

    bool StartSprite(const std::vector<std::string>& f)
    {
        int id = 0;
        if (!Fields(f, 2, 2, "NAME ID") || !Int(f[2], "ID", id)) return false;
        if (!Flush() || !NewName(m_spriteNames, "sprite", f[1])) return false;
        m_spriteLine = m_line;
        m_actionLines.clear();
        if (f[0] == "sprite") {
            m_open = Open::Sprite;
            m_sprite = vaultwriter::Sprite{f[1], id, {}};
        } else {
            m_open = Open::TexSprite;
            m_texSprite = vaultwriter::TexSprite{f[1], id, {}};
        }
        return true;
    }

    bool StartAction(const std::vector<std::string>& f)
    {
        int id = 0;
        if (!Fields(f, 2, 2, "NAME ID") || !Int(f[2], "ID", id)) return false;
        if (m_open == Open::Sprite) m_sprite.actions.push_back(vaultwriter::Action{f[1], id, {}});
        else if (m_open == Open::TexSprite) m_texSprite.actions.push_back(vaultwriter::TexAction{f[1], id, {}});
        else return Fail("'action' outside a sprite or texsprite");
        m_actionLines.push_back(m_line);
        return true;
    }

    bool AddFrame(const std::vector<std::string>& f)
    {
        if (m_open != Open::Sprite || m_sprite.actions.empty()) return Fail("'frame' outside an action of a sprite");
        if (f.size() != 4 && f.size() != 8) return Fail("'frame' takes FILE HOTX HOTY [X Y WIDTH HEIGHT]");
        int hotX = 0, hotY = 0;
        if (!Int(f[2], "HOTX", hotX) || !Int(f[3], "HOTY", hotY)) return false;
        const vaultwriter::Picture* picture = nullptr;
        if (!Picture(f[1], picture)) return false;
        int x = 0, y = 0, width = picture->width, height = picture->height;
        if (f.size() == 8) {
            if (!Int(f[4], "X", x) || !Int(f[5], "Y", y) || !Int(f[6], "WIDTH", width) ||
                !Int(f[7], "HEIGHT", height))
                return false;
            if (!Inside(x, y, width, height, picture->width, picture->height)) return false;
        }
        WarnIfTooLarge(width, height, kTextureBorder);
        m_sprite.actions.back().frames.push_back(
            vaultwriter::RleFrame::FromPicture(CropPicture(*picture, x, y, width, height), hotX, hotY));
        return true;
    }

    bool Inside(int x, int y, int width, int height, int pictureWidth, int pictureHeight)
    {
        if (x < 0 || y < 0 || width <= 0 || height <= 0 || x > pictureWidth - width || y > pictureHeight - height)
            return Fail("rectangle " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) +
                        "x" + std::to_string(height) + " is not inside the picture of " +
                        std::to_string(pictureWidth) + "x" + std::to_string(pictureHeight));
        return true;
    }

    bool AddTexture(const std::vector<std::string>& f)
    {
        vaultwriter::Texture texture;
        if (!Fields(f, 4, 6, "NAME ID NUMBER FILE [wrap] [raw|j2k|jp2]") || !Int(f[2], "ID", texture.id) ||
            !Int(f[3], "NUMBER", texture.number))
            return false;
        texture.name = f[1];
        for (std::size_t i = 5; i < f.size(); ++i) {
            if (f[i] == "wrap") texture.wrap = true;
            else if (f[i] == "raw") texture.form = vaultwriter::TextureForm::Raw;
            else if (f[i] == "j2k") texture.form = vaultwriter::TextureForm::Jpeg2000;
            else if (f[i] == "jp2") texture.form = vaultwriter::TextureForm::Jp2;
            else return Fail("unknown texture option '" + f[i] + "'");
        }
        if (m_textures.count(texture.number)) return Fail("texture number " + f[3] + " is used twice");
        const vaultwriter::Picture* picture = nullptr;
        if (!Picture(f[4], picture)) return false;
        texture.picture = *picture;
        WarnIfTooLarge(picture->width, picture->height, texture.wrap ? 0 : kTextureBorder);
        if (!Flush()) return false;
        if (!m_vault.AddTexture(texture)) return Fail("texture " + texture.name + " cannot be encoded");
        m_textures[texture.number] = TextureSize{picture->width, picture->height};
        return true;
    }

    bool AddTexFrame(const std::vector<std::string>& f)
    {
        if (m_open != Open::TexSprite || m_texSprite.actions.empty())
            return Fail("'texframe' outside an action of a texsprite");
        if (!Fields(f, 7, 7, "NUMBER X Y WIDTH HEIGHT HOTX HOTY")) return false;
        vaultwriter::TexFrame frame;
        int hotX = 0, hotY = 0;
        if (!Int(f[1], "NUMBER", frame.textureNumber) || !Int(f[2], "X", frame.x) || !Int(f[3], "Y", frame.y) ||
            !Int(f[4], "WIDTH", frame.width) || !Int(f[5], "HEIGHT", frame.height) || !Int(f[6], "HOTX", hotX) ||
            !Int(f[7], "HOTY", hotY))
            return false;
        const auto texture = m_textures.find(frame.textureNumber);
        if (texture == m_textures.end()) return Fail("no texture with number " + f[1] + " above this line");
        if (!Inside(frame.x, frame.y, frame.width, frame.height, texture->second.width, texture->second.height))
            return false;
        // Offsets count from the rectangle's place in the texture, so the hot
        // spot lands on the sprite's position.
        frame.xOffset = -frame.x - hotX;
        frame.yOffset = -frame.y - hotY;
        m_texSprite.actions.back().frames.push_back(frame);
        return true;
    }

    bool AddFont(const std::vector<std::string>& f)
    {
        vaultwriter::Font font;
        int size = 0, first = 0, last = 0;
        if (!Fields(f, 6, 6, "NAME ID FILE SIZE FIRST LAST") || !Int(f[2], "ID", font.sprite.id) ||
            !Int(f[4], "SIZE", size) || !Int(f[5], "FIRST", first) || !Int(f[6], "LAST", last))
            return false;
        font.sprite.name = f[1];
        if (!NewName(m_fontNames, "font", font.sprite.name)) return false;
        std::string why;
        if (!RenderGlyphs(Path(f[3]), size, first, last, font, why)) return Fail(why);
        if (!Flush()) return false;
        if (!m_vault.AddFont(font)) return Fail("font " + font.sprite.name + " cannot be stored");
        return true;
    }

    std::string m_listPath;
    std::string m_folder;
    vaultwriter::VaultWriter& m_vault;
    std::vector<std::string>* m_warnings;
    int m_line = 0;
    int m_spriteLine = 0;
    std::vector<int> m_actionLines;
    std::string m_error;
    int m_errorLine = 0;
    std::map<std::string, int> m_spriteNames;
    std::map<std::string, int> m_fontNames;
    Open m_open = Open::Nothing;
    vaultwriter::Sprite m_sprite;
    vaultwriter::TexSprite m_texSprite;
    std::map<int, TextureSize> m_textures;
    std::map<std::string, vaultwriter::Picture> m_pictures;
};

} // namespace

bool PackList(const std::string& listPath, vaultwriter::VaultWriter& vault, std::string& error,
              std::vector<std::string>* warnings)
{
    return ListReader(listPath, vault, warnings).Run(error);
}

} // namespace vaultpack

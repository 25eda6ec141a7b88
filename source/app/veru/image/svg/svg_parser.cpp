#include "veru/image/svg/svg_picture.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>


namespace image
{


   namespace
   {


      // The largest drawing accepted, width × height in pixels.
      constexpr double c_dMaximumArea = 16384.0 * 16384.0;


      // Cubic control-point factor of a quarter circle.
      constexpr float s_fKappa = 0.5522847493f;


      using attributes = std::map < std::string, std::string >;


      const char * skip_space(const char * p)
      {

         while (*p && (std::isspace((unsigned char) *p) || *p == ','))
         {

            p++;

         }

         return p;

      }


      // A number at p, or false when none starts there.
      bool read_number(const char *& p, float & f)
      {

         p = skip_space(p);

         char * pEnd = nullptr;

         f = std::strtof(p, &pEnd);

         if (pEnd == p)
         {

            return false;

         }

         p = pEnd;

         return std::isfinite(f);

      }


      float length(const std::string & str, float fDpi)
      {

         const char * p = str.c_str();

         float f = 0.0f;

         if (!read_number(p, f))
         {

            return 0.0f;

         }

         std::string strUnit(skip_space(p));

         if (strUnit == "pt") return f * fDpi / 72.0f;
         if (strUnit == "pc") return f * fDpi / 6.0f;
         if (strUnit == "mm") return f * fDpi / 25.4f;
         if (strUnit == "cm") return f * fDpi / 2.54f;
         if (strUnit == "in") return f * fDpi;
         if (strUnit == "%") return 0.0f;

         return f;

      }


      float number(const attributes & attributes, const char * pszName, float fDpi)
      {

         auto it = attributes.find(pszName);

         return it == attributes.end() ? 0.0f : length(it->second, fDpi);

      }


      // Builds one path of cubic segments.
      class path_builder
      {
      public:

         ::image::svg_shape & m_shape;
         ::image::svg_path m_path;
         float m_x = 0.0f, m_y = 0.0f;
         float m_xStart = 0.0f, m_yStart = 0.0f;

         explicit path_builder(::image::svg_shape & shape) : m_shape(shape) {}

         ~path_builder() { finish(); }

         void finish()
         {

            if (m_path.segment_count() > 0)
            {

               m_shape.m_patha.push_back(m_path);

            }

            m_path = {};

         }

         void move_to(float x, float y)
         {

            finish();

            m_x = m_xStart = x;

            m_y = m_yStart = y;

            m_path.m_faPoint = { x, y };

         }

         void cubic_to(float x1, float y1, float x2, float y2, float x, float y)
         {

            if (m_path.m_faPoint.empty())
            {

               m_path.m_faPoint = { m_x, m_y };

            }

            m_path.m_faPoint.insert(m_path.m_faPoint.end(), { x1, y1, x2, y2, x, y });

            m_x = x;

            m_y = y;

         }

         void line_to(float x, float y)
         {

            cubic_to(m_x + (x - m_x) / 3.0f, m_y + (y - m_y) / 3.0f, m_x + (x - m_x) * 2.0f / 3.0f, m_y + (y - m_y) * 2.0f / 3.0f, x, y);

         }

         void close()
         {

            if (m_path.m_faPoint.empty())
            {

               return;

            }

            if (m_x != m_xStart || m_y != m_yStart)
            {

               line_to(m_xStart, m_yStart);

            }

            m_path.m_bClosed = true;

            float x = m_xStart, y = m_yStart;

            finish();

            m_x = x;

            m_y = y;

         }

      };


      void parse_path_data(const std::string & strData, ::image::svg_shape & shape)
      {

         path_builder builder(shape);

         const char * p = strData.c_str();

         char chCommand = 0;

         float xControl = 0.0f, yControl = 0.0f;

         while (*(p = skip_space(p)))
         {

            if (std::isalpha((unsigned char) *p))
            {

               chCommand = *p++;

               if (chCommand == 'z' || chCommand == 'Z')
               {

                  builder.close();

                  continue;

               }

            }

            bool bRelative = std::islower((unsigned char) chCommand) != 0;

            float x0 = bRelative ? builder.m_x : 0.0f;

            float y0 = bRelative ? builder.m_y : 0.0f;

            float f[6];

            auto read = [&p, &f](int c)
            {

               for (int i = 0; i < c; i++)
               {

                  if (!read_number(p, f[i]))
                  {

                     return false;

                  }

               }

               return true;

            };

            bool bCubic = false;

            switch (std::toupper((unsigned char) chCommand))
            {
            case 'M':
               if (!read(2)) return;
               builder.move_to(x0 + f[0], y0 + f[1]);
               // Further pairs after a move are lines.
               chCommand = bRelative ? 'l' : 'L';
               break;
            case 'L':
               if (!read(2)) return;
               builder.line_to(x0 + f[0], y0 + f[1]);
               break;
            case 'H':
               if (!read(1)) return;
               builder.line_to(x0 + f[0], builder.m_y);
               break;
            case 'V':
               if (!read(1)) return;
               builder.line_to(builder.m_x, (bRelative ? builder.m_y : 0.0f) + f[0]);
               break;
            case 'C':
               if (!read(6)) return;
               builder.cubic_to(x0 + f[0], y0 + f[1], x0 + f[2], y0 + f[3], x0 + f[4], y0 + f[5]);
               xControl = x0 + f[2];
               yControl = y0 + f[3];
               bCubic = true;
               break;
            case 'S':
            {
               if (!read(4)) return;
               float x1 = 2.0f * builder.m_x - xControl;
               float y1 = 2.0f * builder.m_y - yControl;
               builder.cubic_to(x1, y1, x0 + f[0], y0 + f[1], x0 + f[2], y0 + f[3]);
               xControl = x0 + f[0];
               yControl = y0 + f[1];
               bCubic = true;
               break;
            }
            case 'Q':
            {
               if (!read(4)) return;
               float xq = x0 + f[0], yq = y0 + f[1], x = x0 + f[2], y = y0 + f[3];
               builder.cubic_to(builder.m_x + 2.0f / 3.0f * (xq - builder.m_x), builder.m_y + 2.0f / 3.0f * (yq - builder.m_y),
                  x + 2.0f / 3.0f * (xq - x), y + 2.0f / 3.0f * (yq - y), x, y);
               break;
            }
            default:
               // Arcs and unknown commands end the path data.
               return;
            }

            if (!bCubic)
            {

               xControl = builder.m_x;

               yControl = builder.m_y;

            }

         }

      }


      void add_ellipse(::image::svg_shape & shape, float cx, float cy, float rx, float ry)
      {

         if (rx <= 0.0f || ry <= 0.0f)
         {

            return;

         }

         path_builder builder(shape);

         float kx = rx * s_fKappa, ky = ry * s_fKappa;

         builder.move_to(cx + rx, cy);

         builder.cubic_to(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);

         builder.cubic_to(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);

         builder.cubic_to(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);

         builder.cubic_to(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);

         builder.close();

      }


      void add_lines(::image::svg_shape & shape, const float * pfPoints, int iCount, bool bClose)
      {

         path_builder builder(shape);

         for (int i = 0; i < iCount; i++)
         {

            if (i == 0)
            {

               builder.move_to(pfPoints[0], pfPoints[1]);

               continue;

            }

            builder.line_to(pfPoints[i * 2], pfPoints[i * 2 + 1]);

         }

         if (bClose)
         {

            builder.close();

         }

      }


      void add_points(::image::svg_shape & shape, const std::string & strPoints, bool bClose)
      {

         std::vector < float > points;

         const char * p = strPoints.c_str();

         float f;

         while (read_number(p, f))
         {

            points.push_back(f);

         }

         add_lines(shape, points.data(), (int) (points.size() / 2), bClose);

      }


      void add_element(::image::svg_picture & image, const std::string & strName, const attributes & attributes, float fDpi)
      {

         ::image::svg_shape shape;

         auto text = [&attributes](const char * pszName)
         {

            auto it = attributes.find(pszName);

            return it == attributes.end() ? std::string() : it->second;

         };

         auto value = [&](const char * pszName) { return number(attributes, pszName, fDpi); };

         if (strName == "path")
         {

            parse_path_data(text("d"), shape);

         }
         else if (strName == "rect")
         {

            float x = value("x"), y = value("y"), w = value("width"), h = value("height");

            if (w > 0.0f && h > 0.0f)
            {

               const float points[] = { x, y, x + w, y, x + w, y + h, x, y + h };

               add_lines(shape, points, 4, true);

            }

         }
         else if (strName == "line")
         {

            const float points[] = { value("x1"), value("y1"), value("x2"), value("y2") };

            add_lines(shape, points, 2, false);

         }
         else if (strName == "polyline" || strName == "polygon")
         {

            add_points(shape, text("points"), strName == "polygon");

         }
         else if (strName == "circle")
         {

            add_ellipse(shape, value("cx"), value("cy"), value("r"), value("r"));

         }
         else if (strName == "ellipse")
         {

            add_ellipse(shape, value("cx"), value("cy"), value("rx"), value("ry"));

         }

         if (!shape.m_patha.empty())
         {

            image.m_shapea.push_back(shape);

         }

      }


      // The attributes of a tag, from after its name to its closing '>'.
      attributes read_attributes(const char *& p)
      {

         attributes attributes;

         while (*(p = skip_space(p)) && *p != '>' && *p != '/')
         {

            const char * pName = p;

            while (*p && *p != '=' && *p != '>' && !std::isspace((unsigned char) *p))
            {

               p++;

            }

            std::string strName(pName, p);

            p = skip_space(p);

            if (*p != '=')
            {

               continue;

            }

            p = skip_space(p + 1);

            char chQuote = *p;

            if (chQuote != '"' && chQuote != '\'')
            {

               break;

            }

            const char * pValue = ++p;

            while (*p && *p != chQuote)
            {

               p++;

            }

            attributes[strName] = std::string(pValue, p);

            if (*p)
            {

               p++;

            }

         }

         return attributes;

      }


   } // namespace


   std::unique_ptr < ::image::svg_picture > parse_svg(const char * pszSvg, float fDpi)
   {

      if (!pszSvg)
      {

         return {};

      }

      if (fDpi <= 0.0f)
      {

         fDpi = 96.0f;

      }

      // A private copy: the caller's text is never written to.
      const std::string strText(pszSvg);

      auto pimage = std::make_unique < ::image::svg_picture >();

      bool bSvg = false;

      const char * p = strText.c_str();

      while ((p = std::strchr(p, '<')))
      {

         p++;

         if (*p == '!' || *p == '?' || *p == '/')
         {

            const char * pEnd = std::strncmp(p, "!--", 3) == 0 ? std::strstr(p, "-->") : std::strchr(p, '>');

            if (!pEnd)
            {

               break;

            }

            p = pEnd + 1;

            continue;

         }

         const char * pName = p;

         while (*p && (std::isalnum((unsigned char) *p) || *p == ':' || *p == '_' || *p == '-'))
         {

            p++;

         }

         std::string strName(pName, p);

         auto attributes = read_attributes(p);

         if (strName == "svg" && !bSvg)
         {

            bSvg = true;

            pimage->m_fWidth = number(attributes, "width", fDpi);

            pimage->m_fHeight = number(attributes, "height", fDpi);

            auto it = attributes.find("viewBox");

            if (it != attributes.end() && (pimage->m_fWidth <= 0.0f || pimage->m_fHeight <= 0.0f))
            {

               const char * pView = it->second.c_str();

               float f[4];

               if (read_number(pView, f[0]) && read_number(pView, f[1]) && read_number(pView, f[2]) && read_number(pView, f[3]))
               {

                  pimage->m_fWidth = f[2];

                  pimage->m_fHeight = f[3];

               }

            }

            continue;

         }

         if (bSvg)
         {

            add_element(*pimage, strName, attributes, fDpi);

         }

      }

      if (!bSvg || !(pimage->m_fWidth >= 0.0f) || !(pimage->m_fHeight >= 0.0f)
         || (double) pimage->m_fWidth * pimage->m_fHeight > c_dMaximumArea)
      {

         return {};

      }

      return pimage;

   }


} // namespace image

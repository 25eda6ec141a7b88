#include "veru/image/svg/svg_picture.h"
#include "veru/image/svg/svg_color.h"
#include "veru/image/svg/svg_path_builder.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>


namespace
{


   // The text is untrusted: these bound the work and the memory one document can demand.
   constexpr int c_iMaxDepth = 128;
   constexpr int c_iMaxElements = 200000;
   constexpr long long c_iMaxPoints = 8000000;
   constexpr float c_fMaxSide = 32768.0f;


   struct svg_style
   {

      ::image::svg_matrix m_matrix;
      unsigned int m_uFillColor = 0xff000000u;
      bool m_bFill = true;
      unsigned int m_uStrokeColor = 0xff000000u;
      bool m_bStroke = false;
      unsigned int m_uCurrentColor = 0xff000000u;
      float m_fFillOpacity = 1.0f;
      float m_fStrokeOpacity = 1.0f;
      float m_fOpacity = 1.0f;
      float m_fStrokeWidth = 1.0f;
      float m_fMiterLimit = 4.0f;
      ::image::enum_svg_fill_rule m_efillrule = ::image::e_svg_fill_rule_non_zero;
      ::image::enum_svg_line_cap m_elinecap = ::image::e_svg_line_cap_butt;
      ::image::enum_svg_line_join m_elinejoin = ::image::e_svg_line_join_miter;
      bool m_bVisible = true;

   };


   struct svg_attribute
   {

      std::string m_strName;
      std::string m_strValue;

   };


   bool is_svg_space(char ch)
   {
      return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
   }


   bool is_svg_name_character(char ch)
   {
      return ch && !is_svg_space(ch) && ch != '/' && ch != '>' && ch != '=';
   }


   const char * skip_spaces(const char * p)
   {
      while (is_svg_space(*p))
      {
         p++;
      }
      return p;
   }


   float unit_factor(const char * pszUnit, float fDpi, float fPercentBase)
   {
      struct unit_t { const char * m_psz; float m_fPerInch; };
      static const unit_t s_unita[] = { { "pt", 72.0f }, { "pc", 6.0f }, { "mm", 25.4f }, { "cm", 2.54f }, { "in", 1.0f } };
      if (*pszUnit == '%')
      {
         return fPercentBase / 100.0f;
      }
      for (const auto & unit : s_unita)
      {
         if (!std::strncmp(pszUnit, unit.m_psz, 2))
         {
            return fDpi / unit.m_fPerInch;
         }
      }
      if (!std::strncmp(pszUnit, "em", 2))
      {
         return 16.0f;
      }
      if (!std::strncmp(pszUnit, "ex", 2))
      {
         return 8.0f;
      }
      return 1.0f;
   }


   // A length with its unit, in pixels; fallback when the text holds no number.
   float parse_length(const std::string & str, float fDpi, float fPercentBase, float fFallback)
   {
      const char * psz = skip_spaces(str.c_str());
      char * pszEnd = nullptr;
      double d = std::strtod(psz, &pszEnd);
      if (pszEnd == psz || !std::isfinite(d))
      {
         return fFallback;
      }
      return (float) d * unit_factor(skip_spaces(pszEnd), fDpi, fPercentBase);
   }


   // Numbers of a list (viewBox, points, transform arguments): spaces or commas between.
   std::vector < float > parse_number_list(const char * psz, size_t iMax)
   {
      std::vector < float > fa;
      while (fa.size() < iMax)
      {
         while (is_svg_space(*psz) || *psz == ',')
         {
            psz++;
         }
         char * pszEnd = nullptr;
         double d = std::strtod(psz, &pszEnd);
         if (pszEnd == psz || !std::isfinite(d))
         {
            break;
         }
         fa.push_back((float) d);
         psz = pszEnd;
      }
      return fa;
   }


   float clamp_opacity(float f)
   {
      return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
   }


   class svg_parser
   {
   public:

      explicit svg_parser(float fDpi) : m_fDpi(fDpi) {}

      std::unique_ptr < ::image::svg_picture > parse(const char * pszText);

   private:

      float m_fDpi;
      bool m_bFailed = false;
      bool m_bRootSeen = false;
      int m_iElements = 0;
      long long m_iPoints = 0;
      // Elements below one that never draws (definitions, clips, masks, symbols).
      int m_iHiddenDepth = 0;
      float m_fViewWidth = 0.0f;
      float m_fViewHeight = 0.0f;
      std::vector < svg_style > m_stylea;
      std::vector < std::string > m_straOpen;
      std::unique_ptr < ::image::svg_picture > m_ppicture;

      const char * parse_markup(const char * p);
      const char * parse_tag(const char * p);
      bool read_attributes(const char *& p, std::vector < svg_attribute > & attributea);
      void open_element(const std::string & strName, const std::vector < svg_attribute > & attributea);
      void close_element(const std::string & strName);
      void apply_attribute(svg_style & style, const std::string & strName, const std::string & strValue);
      void apply_style_text(svg_style & style, const std::string & strStyle);
      void open_root(svg_style & style, const std::vector < svg_attribute > & attributea);
      void add_shape(const std::string & strName, const svg_style & style, const std::vector < svg_attribute > & attributea);
      bool build_outline(::image::svg_path_builder & builder, const std::string & strName, const std::vector < svg_attribute > & attributea);
      float length_of(const std::vector < svg_attribute > & attributea, const char * pszName, float fPercentBase) const;
      const std::string * find(const std::vector < svg_attribute > & attributea, const char * pszName) const;

   };


   std::unique_ptr < ::image::svg_picture > svg_parser::parse(const char * pszText)
   {
      m_ppicture = std::make_unique < ::image::svg_picture >();
      m_stylea.emplace_back();
      const char * p = pszText;
      while (*p && !m_bFailed)
      {
         if (*p != '<')
         {
            p++;
            continue;
         }
         p = parse_markup(p + 1);
      }
      if (m_bFailed || !m_bRootSeen || !m_straOpen.empty())
      {
         return nullptr;
      }
      return std::move(m_ppicture);
   }


   // After '<': comments, declarations, processing instructions and character data are passed over.
   const char * svg_parser::parse_markup(const char * p)
   {
      struct skip_t { const char * m_pszStart; const char * m_pszEnd; };
      static const skip_t s_skipa[] = { { "!--", "-->" }, { "![CDATA[", "]]>" }, { "?", "?>" } };
      for (const auto & skip : s_skipa)
      {
         auto iStart = std::strlen(skip.m_pszStart);
         if (!std::strncmp(p, skip.m_pszStart, iStart))
         {
            const char * pszEnd = std::strstr(p + iStart, skip.m_pszEnd);
            if (!pszEnd)
            {
               m_bFailed = true;
               return p + std::strlen(p);
            }
            return pszEnd + std::strlen(skip.m_pszEnd);
         }
      }
      if (*p == '!')
      {
         // A document type declaration, possibly with an internal subset in brackets.
         int iBracket = 0;
         for (; *p; p++)
         {
            if (*p == '[') iBracket++;
            else if (*p == ']') iBracket--;
            else if (*p == '>' && iBracket <= 0) return p + 1;
         }
         m_bFailed = true;
         return p;
      }
      return parse_tag(p);
   }


   const char * svg_parser::parse_tag(const char * p)
   {
      bool bClosing = *p == '/';
      if (bClosing)
      {
         p++;
      }
      const char * pszName = p;
      while (is_svg_name_character(*p))
      {
         p++;
      }
      std::string strName(pszName, p);
      if (strName.empty())
      {
         m_bFailed = true;
         return p;
      }
      if (bClosing)
      {
         p = skip_spaces(p);
         if (*p != '>')
         {
            m_bFailed = true;
            return p;
         }
         close_element(strName);
         return p + 1;
      }
      std::vector < svg_attribute > attributea;
      if (!read_attributes(p, attributea))
      {
         m_bFailed = true;
         return p;
      }
      bool bEmpty = *p == '/';
      p += bEmpty ? 2 : 1;
      open_element(strName, attributea);
      if (bEmpty && !m_bFailed)
      {
         close_element(strName);
      }
      return p;
   }


   // Leaves p at "/>" or ">"; false when the tag does not end properly.
   bool svg_parser::read_attributes(const char *& p, std::vector < svg_attribute > & attributea)
   {
      while (true)
      {
         p = skip_spaces(p);
         if (*p == '>' || (p[0] == '/' && p[1] == '>'))
         {
            return true;
         }
         const char * pszName = p;
         while (is_svg_name_character(*p))
         {
            p++;
         }
         if (p == pszName)
         {
            return false;
         }
         svg_attribute attribute;
         attribute.m_strName.assign(pszName, p);
         p = skip_spaces(p);
         if (*p != '=')
         {
            return false;
         }
         p = skip_spaces(p + 1);
         char chQuote = *p;
         if (chQuote != '"' && chQuote != '\'')
         {
            return false;
         }
         const char * pszValue = ++p;
         while (*p && *p != chQuote)
         {
            p++;
         }
         if (!*p)
         {
            return false;
         }
         attribute.m_strValue.assign(pszValue, p);
         p++;
         attributea.push_back(std::move(attribute));
      }
   }


   void svg_parser::open_element(const std::string & strName, const std::vector < svg_attribute > & attributea)
   {
      if (++m_iElements > c_iMaxElements || (int) m_straOpen.size() >= c_iMaxDepth)
      {
         m_bFailed = true;
         return;
      }
      m_straOpen.push_back(strName);
      svg_style style = m_stylea.back();
      if (!m_bRootSeen)
      {
         // A drawing's first element is its outermost svg element.
         if (strName != "svg")
         {
            m_bFailed = true;
            return;
         }
         open_root(style, attributea);
      }
      for (const auto & attribute : attributea)
      {
         if (attribute.m_strName == "style")
         {
            continue;
         }
         apply_attribute(style, attribute.m_strName, attribute.m_strValue);
      }
      if (auto pstrStyle = find(attributea, "style"))
      {
         apply_style_text(style, *pstrStyle);
      }
      static const char * const s_pszaHidden[] = { "defs", "clipPath", "mask", "symbol", "pattern", "marker", "linearGradient", "radialGradient", "style", "title", "desc", "metadata", "text" };
      bool bHidden = false;
      for (auto psz : s_pszaHidden)
      {
         bHidden = bHidden || strName == psz;
      }
      if (bHidden || m_iHiddenDepth > 0)
      {
         m_iHiddenDepth++;
      }
      else if (style.m_bVisible)
      {
         add_shape(strName, style, attributea);
      }
      m_stylea.push_back(style);
   }


   void svg_parser::close_element(const std::string & strName)
   {
      if (m_straOpen.empty() || m_straOpen.back() != strName)
      {
         m_bFailed = true;
         return;
      }
      m_straOpen.pop_back();
      m_stylea.pop_back();
      if (m_iHiddenDepth > 0)
      {
         m_iHiddenDepth--;
      }
   }


   const std::string * svg_parser::find(const std::vector < svg_attribute > & attributea, const char * pszName) const
   {
      for (const auto & attribute : attributea)
      {
         if (attribute.m_strName == pszName)
         {
            return &attribute.m_strValue;
         }
      }
      return nullptr;
   }


   float svg_parser::length_of(const std::vector < svg_attribute > & attributea, const char * pszName, float fPercentBase) const
   {
      auto pstr = find(attributea, pszName);
      return pstr ? parse_length(*pstr, m_fDpi, fPercentBase, 0.0f) : 0.0f;
   }


   // The outermost element sets the picture's size and maps its view box onto it (centred, kept in proportion).
   void svg_parser::open_root(svg_style & style, const std::vector < svg_attribute > & attributea)
   {
      m_bRootSeen = true;
      std::vector < float > faView;
      if (auto pstrView = find(attributea, "viewBox"))
      {
         faView = parse_number_list(pstrView->c_str(), 4);
      }
      bool bView = faView.size() == 4 && faView[2] > 0.0f && faView[3] > 0.0f;
      float fViewWidth = bView ? faView[2] : 100.0f;
      float fViewHeight = bView ? faView[3] : 100.0f;
      auto pstrWidth = find(attributea, "width");
      auto pstrHeight = find(attributea, "height");
      float fWidth = pstrWidth ? parse_length(*pstrWidth, m_fDpi, fViewWidth, fViewWidth) : fViewWidth;
      float fHeight = pstrHeight ? parse_length(*pstrHeight, m_fDpi, fViewHeight, fViewHeight) : fViewHeight;
      if (!(fWidth >= 0.0f && fWidth <= c_fMaxSide && fHeight >= 0.0f && fHeight <= c_fMaxSide))
      {
         m_bFailed = true;
         return;
      }
      m_ppicture->m_fWidth = fWidth;
      m_ppicture->m_fHeight = fHeight;
      m_fViewWidth = fViewWidth;
      m_fViewHeight = fViewHeight;
      if (!bView)
      {
         return;
      }
      float fScale = std::fmin(fWidth / fViewWidth, fHeight / fViewHeight);
      float fOffsetX = (fWidth - fViewWidth * fScale) / 2.0f - faView[0] * fScale;
      float fOffsetY = (fHeight - fViewHeight * fScale) / 2.0f - faView[1] * fScale;
      style.m_matrix = style.m_matrix.multiplied_by({ fScale, 0.0f, 0.0f, fScale, fOffsetX, fOffsetY });
   }


   void svg_parser::apply_style_text(svg_style & style, const std::string & strStyle)
   {
      size_t iStart = 0;
      while (iStart < strStyle.size())
      {
         size_t iEnd = strStyle.find(';', iStart);
         if (iEnd == std::string::npos)
         {
            iEnd = strStyle.size();
         }
         std::string strItem = strStyle.substr(iStart, iEnd - iStart);
         iStart = iEnd + 1;
         size_t iColon = strItem.find(':');
         if (iColon == std::string::npos)
         {
            continue;
         }
         auto trim = [](std::string str)
         {
            size_t i = str.find_first_not_of(" \t\r\n");
            size_t j = str.find_last_not_of(" \t\r\n");
            return i == std::string::npos ? std::string() : str.substr(i, j - i + 1);
         };
         apply_attribute(style, trim(strItem.substr(0, iColon)), trim(strItem.substr(iColon + 1)));
      }
   }


   void svg_parser::apply_attribute(svg_style & style, const std::string & strName, const std::string & strValue)
   {
      const char * psz = strValue.c_str();
      if (strName == "transform")
      {
         style.m_matrix = style.m_matrix.multiplied_by(::image::parse_svg_transform(psz));
      }
      else if (strName == "color")
      {
         ::image::parse_svg_color(psz, style.m_uCurrentColor, style.m_uCurrentColor);
      }
      else if (strName == "fill")
      {
         style.m_bFill = ::image::parse_svg_color(psz, style.m_uCurrentColor, style.m_uFillColor);
      }
      else if (strName == "stroke")
      {
         style.m_bStroke = ::image::parse_svg_color(psz, style.m_uCurrentColor, style.m_uStrokeColor);
      }
      else if (strName == "fill-opacity")
      {
         style.m_fFillOpacity = clamp_opacity((float) std::atof(psz));
      }
      else if (strName == "stroke-opacity")
      {
         style.m_fStrokeOpacity = clamp_opacity((float) std::atof(psz));
      }
      else if (strName == "opacity")
      {
         style.m_fOpacity *= clamp_opacity((float) std::atof(psz));
      }
      else if (strName == "stroke-width")
      {
         float f = parse_length(strValue, m_fDpi, 1.0f, 1.0f);
         style.m_fStrokeWidth = f >= 0.0f && f < c_fMaxSide ? f : 1.0f;
      }
      else if (strName == "stroke-miterlimit")
      {
         float f = (float) std::atof(psz);
         style.m_fMiterLimit = f >= 1.0f && f < 1000.0f ? f : 4.0f;
      }
      else if (strName == "fill-rule")
      {
         style.m_efillrule = strValue == "evenodd" ? ::image::e_svg_fill_rule_even_odd : ::image::e_svg_fill_rule_non_zero;
      }
      else if (strName == "stroke-linecap")
      {
         style.m_elinecap = strValue == "round" ? ::image::e_svg_line_cap_round : strValue == "square" ? ::image::e_svg_line_cap_square : ::image::e_svg_line_cap_butt;
      }
      else if (strName == "stroke-linejoin")
      {
         style.m_elinejoin = strValue == "round" ? ::image::e_svg_line_join_round : strValue == "bevel" ? ::image::e_svg_line_join_bevel : ::image::e_svg_line_join_miter;
      }
      else if (strName == "display" || strName == "visibility")
      {
         style.m_bVisible = strValue != "none" && strValue != "hidden";
      }
   }


   unsigned int with_opacity(unsigned int uColor, float fOpacity)
   {
      auto uAlpha = (unsigned int) std::lround((float) (uColor >> 24) * clamp_opacity(fOpacity));
      return (uColor & 0x00ffffffu) | (uAlpha << 24);
   }


   void svg_parser::add_shape(const std::string & strName, const svg_style & style, const std::vector < svg_attribute > & attributea)
   {
      ::image::svg_path_builder builder(style.m_matrix);
      if (!build_outline(builder, strName, attributea))
      {
         return;
      }
      auto patha = builder.take_paths();
      for (const auto & path : patha)
      {
         m_iPoints += (long long) path.m_faPoint.size() / 2;
      }
      if (m_iPoints > c_iMaxPoints)
      {
         m_bFailed = true;
         return;
      }
      if (patha.empty())
      {
         return;
      }
      ::image::svg_shape shape;
      bool bLine = strName == "line" || strName == "polyline";
      shape.m_uFill = style.m_bFill && !bLine ? with_opacity(style.m_uFillColor, style.m_fFillOpacity * style.m_fOpacity) : 0;
      shape.m_uStroke = style.m_bStroke ? with_opacity(style.m_uStrokeColor, style.m_fStrokeOpacity * style.m_fOpacity) : 0;
      shape.m_fStrokeWidth = style.m_fStrokeWidth * style.m_matrix.scale_factor();
      shape.m_fMiterLimit = style.m_fMiterLimit;
      shape.m_efillrule = style.m_efillrule;
      shape.m_elinecap = style.m_elinecap;
      shape.m_elinejoin = style.m_elinejoin;
      if ((shape.m_uFill >> 24) == 0 && ((shape.m_uStroke >> 24) == 0 || shape.m_fStrokeWidth <= 0.0f))
      {
         return;
      }
      shape.m_patha = std::move(patha);
      m_ppicture->m_shapea.push_back(std::move(shape));
   }


   bool svg_parser::build_outline(::image::svg_path_builder & builder, const std::string & strName, const std::vector < svg_attribute > & attributea)
   {
      auto value = [&](const char * pszName) { return length_of(attributea, pszName, m_fViewWidth); };
      if (strName == "path")
      {
         auto pstr = find(attributea, "d");
         return pstr && builder.add_path_data(pstr->c_str());
      }
      if (strName == "rect")
      {
         float fRx = value("rx");
         float fRy = value("ry");
         if (!find(attributea, "ry")) fRy = fRx;
         if (!find(attributea, "rx")) fRx = fRy;
         return builder.add_rectangle(value("x"), value("y"), value("width"), value("height"), fRx, fRy);
      }
      if (strName == "circle")
      {
         float fR = value("r");
         return builder.add_ellipse(value("cx"), value("cy"), fR, fR);
      }
      if (strName == "ellipse")
      {
         return builder.add_ellipse(value("cx"), value("cy"), value("rx"), value("ry"));
      }
      if (strName == "line")
      {
         return builder.add_line(value("x1"), value("y1"), value("x2"), value("y2"));
      }
      if (strName == "polyline" || strName == "polygon")
      {
         auto pstr = find(attributea, "points");
         if (!pstr)
         {
            return false;
         }
         auto fa = parse_number_list(pstr->c_str(), (size_t) 2 * c_iMaxPoints);
         return builder.add_polyline(fa, strName == "polygon");
      }
      return false;
   }


} // namespace


namespace image
{


   std::unique_ptr < ::image::svg_picture > parse_svg(const char * pszText, float fDpi)
   {
      if (!pszText)
      {
         return nullptr;
      }
      svg_parser parser(fDpi > 0.0f ? fDpi : 96.0f);
      return parser.parse(pszText);
   }


} // namespace image

#include "veru/image/svg/svg_rasterizer.h"
#include "veru/image/svg/svg_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>


namespace
{


   // Sub-scanlines per pixel row: coverage is exact across a row and sampled down it.
   constexpr int c_iSubRows = 5;
   constexpr float c_fFlatness = 0.1f;
   // Flattened points one drawing may make; past it curves are drawn as their chords.
   constexpr long long c_iMaxFlatPoints = 4000000;


   struct point
   {

      float x;
      float y;

   };


   using outline = std::vector < point >;


   struct edge
   {

      float m_fX0, m_fY0, m_fX1, m_fY1;
      int m_iDirection;

   };


   void flatten_cubic(outline & pointa, point p0, point p1, point p2, point p3, int iDepth, long long & iBudget)
   {
      float fDx = p3.x - p0.x;
      float fDy = p3.y - p0.y;
      float fD1 = std::fabs((p1.x - p3.x) * fDy - (p1.y - p3.y) * fDx);
      float fD2 = std::fabs((p2.x - p3.x) * fDy - (p2.y - p3.y) * fDx);
      if (iDepth >= 10 || iBudget <= 0 || (fD1 + fD2) * (fD1 + fD2) <= c_fFlatness * (fDx * fDx + fDy * fDy) * c_fFlatness * 4.0f)
      {
         pointa.push_back(p3);
         iBudget--;
         return;
      }
      point p01 { (p0.x + p1.x) / 2, (p0.y + p1.y) / 2 };
      point p12 { (p1.x + p2.x) / 2, (p1.y + p2.y) / 2 };
      point p23 { (p2.x + p3.x) / 2, (p2.y + p3.y) / 2 };
      point p012 { (p01.x + p12.x) / 2, (p01.y + p12.y) / 2 };
      point p123 { (p12.x + p23.x) / 2, (p12.y + p23.y) / 2 };
      point pMid { (p012.x + p123.x) / 2, (p012.y + p123.y) / 2 };
      flatten_cubic(pointa, p0, p01, p012, pMid, iDepth + 1, iBudget);
      flatten_cubic(pointa, pMid, p123, p23, p3, iDepth + 1, iBudget);
   }


   // Coordinates far outside any picture are held where the arithmetic stays finite.
   float bounded(float f)
   {
      return std::isfinite(f) ? std::clamp(f, -1e7f, 1e7f) : 0.0f;
   }


   outline flatten(const ::image::svg_path & path, float fX, float fY, float fScale, long long & iBudget)
   {
      outline pointa;
      const auto & fa = path.m_faPoint;
      auto at = [&](size_t i) { return point { bounded(fa[i] * fScale + fX), bounded(fa[i + 1] * fScale + fY) }; };
      pointa.push_back(at(0));
      for (size_t i = 2; i + 5 < fa.size(); i += 6)
      {
         flatten_cubic(pointa, pointa.back(), at(i), at(i + 2), at(i + 4), 0, iBudget);
      }
      // Points repeated by degenerate pieces give no direction for joins.
      pointa.erase(std::unique(pointa.begin(), pointa.end(), [](point a, point b) { return a.x == b.x && a.y == b.y; }), pointa.end());
      return pointa;
   }


   void add_edges(std::vector < edge > & edgea, const outline & pointa)
   {
      for (size_t i = 0; i < pointa.size(); i++)
      {
         point a = pointa[i];
         point b = pointa[(i + 1) % pointa.size()];
         if (a.y == b.y)
         {
            continue;
         }
         if (a.y < b.y)
         {
            edgea.push_back({ a.x, a.y, b.x, b.y, 1 });
         }
         else
         {
            edgea.push_back({ b.x, b.y, a.x, a.y, -1 });
         }
      }
   }


   void add_span(std::vector < float > & fa, float fX0, float fX1, float fWeight)
   {
      float fWidth = (float) fa.size();
      fX0 = std::clamp(fX0, 0.0f, fWidth);
      fX1 = std::clamp(fX1, 0.0f, fWidth);
      if (fX1 <= fX0)
      {
         return;
      }
      int i0 = (int) fX0;
      int i1 = (int) fX1;
      if (i0 == i1)
      {
         fa[(size_t) i0] += (fX1 - fX0) * fWeight;
         return;
      }
      fa[(size_t) i0] += ((float) (i0 + 1) - fX0) * fWeight;
      for (int i = i0 + 1; i < i1; i++)
      {
         fa[(size_t) i] += fWeight;
      }
      if (i1 < (int) fa.size())
      {
         fa[(size_t) i1] += (fX1 - (float) i1) * fWeight;
      }
   }


   class coverage_painter
   {
   public:

      coverage_painter(unsigned char * pdata, int iWidth, int iHeight, int iStride, int iByteOrder) :
         m_pdata(pdata), m_iWidth(iWidth), m_iHeight(iHeight), m_iStride(iStride), m_iByteOrder(iByteOrder) {}

      void fill(std::vector < edge > & edgea, ::image::enum_svg_fill_rule efillrule, unsigned int uColor);

   private:

      unsigned char * m_pdata;
      int m_iWidth;
      int m_iHeight;
      int m_iStride;
      int m_iByteOrder;

      void blend_row(int y, const std::vector < float > & fa, unsigned int uColor);

   };


   void coverage_painter::fill(std::vector < edge > & edgea, ::image::enum_svg_fill_rule efillrule, unsigned int uColor)
   {
      if (edgea.empty() || m_iWidth <= 0 || m_iHeight <= 0)
      {
         return;
      }
      std::sort(edgea.begin(), edgea.end(), [](const edge & a, const edge & b) { return a.m_fY0 < b.m_fY0; });
      float fTop = edgea.front().m_fY0;
      float fBottom = fTop;
      for (const auto & e : edgea)
      {
         fBottom = std::max(fBottom, e.m_fY1);
      }
      int yFirst = (int) std::floor(std::clamp(fTop, 0.0f, (float) m_iHeight));
      int yEnd = (int) std::ceil(std::clamp(fBottom + 1.0f, 0.0f, (float) m_iHeight));
      std::vector < float > fa((size_t) m_iWidth);
      std::vector < const edge * > activea;
      std::vector < std::pair < float, int > > crossinga;
      size_t iNext = 0;
      for (int y = yFirst; y < yEnd; y++)
      {
         std::fill(fa.begin(), fa.end(), 0.0f);
         bool bAny = false;
         for (int iSub = 0; iSub < c_iSubRows; iSub++)
         {
            float fY = (float) y + ((float) iSub + 0.5f) / (float) c_iSubRows;
            while (iNext < edgea.size() && edgea[iNext].m_fY0 <= fY)
            {
               activea.push_back(&edgea[iNext++]);
            }
            activea.erase(std::remove_if(activea.begin(), activea.end(), [fY](const edge * p) { return p->m_fY1 <= fY; }), activea.end());
            crossinga.clear();
            for (auto p : activea)
            {
               float fT = (fY - p->m_fY0) / (p->m_fY1 - p->m_fY0);
               crossinga.push_back({ p->m_fX0 + fT * (p->m_fX1 - p->m_fX0), p->m_iDirection });
            }
            std::sort(crossinga.begin(), crossinga.end());
            int iWinding = 0;
            for (size_t i = 0; i + 1 < crossinga.size(); i++)
            {
               iWinding += crossinga[i].second;
               bool bInside = efillrule == ::image::e_svg_fill_rule_even_odd ? (iWinding & 1) != 0 : iWinding != 0;
               if (bInside)
               {
                  add_span(fa, crossinga[i].first, crossinga[i + 1].first, 1.0f / (float) c_iSubRows);
                  bAny = true;
               }
            }
         }
         if (bAny)
         {
            blend_row(y, fa, uColor);
         }
      }
   }


   // Straight-alpha source over straight-alpha destination.
   void coverage_painter::blend_row(int y, const std::vector < float > & fa, unsigned int uColor)
   {
      unsigned char * prow = m_pdata + (long long) y * m_iStride;
      float faSource[3] = { (float) ((uColor >> 16) & 255), (float) ((uColor >> 8) & 255), (float) (uColor & 255) };
      float fColorAlpha = (float) (uColor >> 24) / 255.0f;
      int iRed = m_iByteOrder ? 0 : 2;
      int iBlue = m_iByteOrder ? 2 : 0;
      for (int x = 0; x < m_iWidth; x++)
      {
         float fCoverage = std::min(fa[(size_t) x], 1.0f);
         if (fCoverage <= 0.0f)
         {
            continue;
         }
         unsigned char * p = prow + x * 4;
         float fSourceAlpha = fCoverage * fColorAlpha;
         float fDestinationAlpha = (float) p[3] / 255.0f;
         float fAlpha = fSourceAlpha + fDestinationAlpha * (1.0f - fSourceAlpha);
         if (fAlpha <= 0.0f)
         {
            continue;
         }
         float faDestination[3] = { (float) p[iRed], (float) p[1], (float) p[iBlue] };
         unsigned char ba[3];
         for (int i = 0; i < 3; i++)
         {
            float f = (faSource[i] * fSourceAlpha + faDestination[i] * fDestinationAlpha * (1.0f - fSourceAlpha)) / fAlpha;
            ba[i] = (unsigned char) std::lround(std::clamp(f, 0.0f, 255.0f));
         }
         p[iRed] = ba[0];
         p[1] = ba[1];
         p[iBlue] = ba[2];
         p[3] = (unsigned char) std::lround(std::clamp(fAlpha * 255.0f, 0.0f, 255.0f));
      }
   }


   // Every piece of a stroke is wound the same way, so the non-zero rule paints their union once.
   void add_piece(std::vector < edge > & edgea, outline pointa)
   {
      float fArea = 0.0f;
      for (size_t i = 0; i < pointa.size(); i++)
      {
         point a = pointa[i];
         point b = pointa[(i + 1) % pointa.size()];
         fArea += a.x * b.y - b.x * a.y;
      }
      if (fArea < 0.0f)
      {
         std::reverse(pointa.begin(), pointa.end());
      }
      add_edges(edgea, pointa);
   }


   void add_disc(std::vector < edge > & edgea, point p, float fRadius)
   {
      int iSides = std::clamp((int) std::ceil(fRadius * 2.0f * ::image::c_fSvgPi / 1.5f), 8, 256);
      outline pointa;
      for (int i = 0; i < iSides; i++)
      {
         float fAngle = 2.0f * ::image::c_fSvgPi * (float) i / (float) iSides;
         pointa.push_back({ p.x + fRadius * std::cos(fAngle), p.y + fRadius * std::sin(fAngle) });
      }
      add_piece(edgea, std::move(pointa));
   }


   point unit_normal(point a, point b)
   {
      float fDx = b.x - a.x;
      float fDy = b.y - a.y;
      float fLength = std::sqrt(fDx * fDx + fDy * fDy);
      return { -fDy / fLength, fDx / fLength };
   }


   void add_join(std::vector < edge > & edgea, point pPrevious, point p, point pNext, float fHalf, const ::image::svg_shape & shape)
   {
      if (shape.m_elinejoin == ::image::e_svg_line_join_round)
      {
         add_disc(edgea, p, fHalf);
         return;
      }
      point n1 = unit_normal(pPrevious, p);
      point n2 = unit_normal(p, pNext);
      float fCross = n1.x * n2.y - n1.y * n2.x;
      if (std::fabs(fCross) < 1e-6f)
      {
         return;
      }
      // The outer side of the turn is away from the way it bends.
      float fSide = fCross > 0.0f ? -1.0f : 1.0f;
      point pOuter1 { p.x + fSide * n1.x * fHalf, p.y + fSide * n1.y * fHalf };
      point pOuter2 { p.x + fSide * n2.x * fHalf, p.y + fSide * n2.y * fHalf };
      float fDot = n1.x * n2.x + n1.y * n2.y;
      float fMiterRatio = fDot > -1.0f ? std::sqrt(2.0f / (1.0f + fDot)) : 1e9f;
      if (shape.m_elinejoin == ::image::e_svg_line_join_miter && fMiterRatio <= shape.m_fMiterLimit)
      {
         float fReach = fHalf / (1.0f + fDot);
         point pMiter { p.x + fSide * (n1.x + n2.x) * fReach, p.y + fSide * (n1.y + n2.y) * fReach };
         add_piece(edgea, { p, pOuter1, pMiter, pOuter2 });
         return;
      }
      add_piece(edgea, { p, pOuter1, pOuter2 });
   }


   void add_cap(std::vector < edge > & edgea, point pEnd, point pInner, float fHalf, ::image::enum_svg_line_cap elinecap)
   {
      if (elinecap == ::image::e_svg_line_cap_round)
      {
         add_disc(edgea, pEnd, fHalf);
         return;
      }
      if (elinecap != ::image::e_svg_line_cap_square)
      {
         return;
      }
      point n = unit_normal(pInner, pEnd);
      point d { n.y * fHalf, -n.x * fHalf };
      point a { pEnd.x + n.x * fHalf, pEnd.y + n.y * fHalf };
      point b { pEnd.x - n.x * fHalf, pEnd.y - n.y * fHalf };
      add_piece(edgea, { a, { a.x + d.x, a.y + d.y }, { b.x + d.x, b.y + d.y }, b });
   }


   void add_stroke(std::vector < edge > & edgea, const outline & pointa, bool bClosed, float fHalf, const ::image::svg_shape & shape)
   {
      size_t iCount = pointa.size();
      if (iCount < 2)
      {
         return;
      }
      if (bClosed && iCount > 2 && pointa.front().x == pointa.back().x && pointa.front().y == pointa.back().y)
      {
         iCount--;
      }
      size_t iSegments = bClosed ? iCount : iCount - 1;
      for (size_t i = 0; i < iSegments; i++)
      {
         point a = pointa[i];
         point b = pointa[(i + 1) % iCount];
         point n = unit_normal(a, b);
         add_piece(edgea, { { a.x + n.x * fHalf, a.y + n.y * fHalf }, { b.x + n.x * fHalf, b.y + n.y * fHalf },
            { b.x - n.x * fHalf, b.y - n.y * fHalf }, { a.x - n.x * fHalf, a.y - n.y * fHalf } });
      }
      size_t iFirstJoin = bClosed ? 0 : 1;
      size_t iEndJoin = bClosed ? iCount : iCount - 1;
      for (size_t i = iFirstJoin; i < iEndJoin; i++)
      {
         add_join(edgea, pointa[(i + iCount - 1) % iCount], pointa[i], pointa[(i + 1) % iCount], fHalf, shape);
      }
      if (!bClosed)
      {
         add_cap(edgea, pointa.front(), pointa[1], fHalf, shape.m_elinecap);
         add_cap(edgea, pointa[iCount - 1], pointa[iCount - 2], fHalf, shape.m_elinecap);
      }
   }


} // namespace


namespace image
{


   void svg_rasterizer::rasterize(const ::image::svg_picture & picture, float fX, float fY, float fScale, unsigned char * pdata, int iWidth, int iHeight, int iStride) const
   {
      if (!pdata || iWidth <= 0 || iHeight <= 0 || iStride < iWidth * 4)
      {
         return;
      }
      coverage_painter painter(pdata, iWidth, iHeight, iStride, m_iByteOrder);
      long long iBudget = c_iMaxFlatPoints;
      for (const auto & shape : picture.m_shapea)
      {
         std::vector < outline > outlinea;
         for (const auto & path : shape.m_patha)
         {
            outlinea.push_back(flatten(path, fX, fY, fScale, iBudget));
         }
         if (shape.m_uFill >> 24)
         {
            std::vector < edge > edgea;
            for (const auto & pointa : outlinea)
            {
               add_edges(edgea, pointa);
            }
            painter.fill(edgea, shape.m_efillrule, shape.m_uFill);
         }
         float fHalf = bounded(shape.m_fStrokeWidth * fScale / 2.0f);
         if ((shape.m_uStroke >> 24) && fHalf > 0.0f)
         {
            std::vector < edge > edgea;
            for (size_t i = 0; i < outlinea.size(); i++)
            {
               add_stroke(edgea, outlinea[i], shape.m_patha[i].m_bClosed, fHalf, shape);
            }
            painter.fill(edgea, ::image::e_svg_fill_rule_non_zero, shape.m_uStroke);
         }
      }
   }


} // namespace image

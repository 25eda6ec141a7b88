#include "veru/image/svg/svg_path_builder.h"

#include <cmath>
#include <cstdlib>
#include <cstring>


namespace
{


   // The cubic control distance that approximates a quarter circle.
   constexpr float c_fKappa = 0.5522847493f;


   const char * skip_separators(const char * p)
   {
      while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == ',')
      {
         p++;
      }
      return p;
   }


   bool read_number(const char *& p, float & f)
   {
      p = skip_separators(p);
      char * pszEnd = nullptr;
      double d = std::strtod(p, &pszEnd);
      if (pszEnd == p || !std::isfinite(d) || std::fabs(d) > 1e7)
      {
         return false;
      }
      f = (float) d;
      p = pszEnd;
      return true;
   }


   // Arc flags are single digits and may touch the next number ("a1 1 0 011 1").
   bool read_flag(const char *& p, bool & b)
   {
      p = skip_separators(p);
      if (*p != '0' && *p != '1')
      {
         return false;
      }
      b = *p == '1';
      p++;
      return true;
   }


   int argument_count(char chCommand)
   {
      switch (chCommand | 0x20)
      {
      case 'm': case 'l': case 't': return 2;
      case 'h': case 'v': return 1;
      case 'c': return 6;
      case 's': case 'q': return 4;
      case 'a': return 7;
      case 'z': return 0;
      default: return -1;
      }
   }


} // namespace


namespace image
{


   svg_matrix svg_matrix::multiplied_by(const svg_matrix & m) const
   {
      svg_matrix r;
      r.m_fA = m_fA * m.m_fA + m_fC * m.m_fB;
      r.m_fB = m_fB * m.m_fA + m_fD * m.m_fB;
      r.m_fC = m_fA * m.m_fC + m_fC * m.m_fD;
      r.m_fD = m_fB * m.m_fC + m_fD * m.m_fD;
      r.m_fE = m_fA * m.m_fE + m_fC * m.m_fF + m_fE;
      r.m_fF = m_fB * m.m_fE + m_fD * m.m_fF + m_fF;
      return r;
   }


   void svg_matrix::apply(float & fX, float & fY) const
   {
      float fNewX = m_fA * fX + m_fC * fY + m_fE;
      fY = m_fB * fX + m_fD * fY + m_fF;
      fX = fNewX;
   }


   float svg_matrix::scale_factor() const
   {
      return std::sqrt(std::fabs(m_fA * m_fD - m_fB * m_fC));
   }


   svg_matrix parse_svg_transform(const char * p)
   {
      svg_matrix matrix;
      while (true)
      {
         p = skip_separators(p);
         const char * pszName = p;
         while (*p >= 'a' && *p <= 'z') p++;
         if (*p == 'X' || *p == 'Y') p++;
         size_t iName = (size_t) (p - pszName);
         p = skip_separators(p);
         if (!iName || *p != '(')
         {
            return matrix;
         }
         p++;
         float fa[6] = {};
         int iCount = 0;
         while (iCount < 6 && read_number(p, fa[iCount]))
         {
            iCount++;
         }
         p = skip_separators(p);
         if (*p != ')')
         {
            return matrix;
         }
         p++;
         auto named = [&](const char * psz) { return iName == std::strlen(psz) && !std::strncmp(pszName, psz, iName); };
         svg_matrix item;
         if (named("matrix") && iCount == 6)
         {
            item = { fa[0], fa[1], fa[2], fa[3], fa[4], fa[5] };
         }
         else if (named("translate") && iCount >= 1)
         {
            item.m_fE = fa[0];
            item.m_fF = iCount > 1 ? fa[1] : 0.0f;
         }
         else if (named("scale") && iCount >= 1)
         {
            item.m_fA = fa[0];
            item.m_fD = iCount > 1 ? fa[1] : fa[0];
         }
         else if (named("rotate") && iCount >= 1)
         {
            float fAngle = fa[0] * ::image::c_fSvgPi / 180.0f;
            float fCx = iCount >= 3 ? fa[1] : 0.0f;
            float fCy = iCount >= 3 ? fa[2] : 0.0f;
            svg_matrix rotation = { std::cos(fAngle), std::sin(fAngle), -std::sin(fAngle), std::cos(fAngle), 0.0f, 0.0f };
            item = svg_matrix{ 1, 0, 0, 1, fCx, fCy }.multiplied_by(rotation).multiplied_by({ 1, 0, 0, 1, -fCx, -fCy });
         }
         else if (named("skewX") && iCount == 1)
         {
            item.m_fC = std::tan(fa[0] * ::image::c_fSvgPi / 180.0f);
         }
         else if (named("skewY") && iCount == 1)
         {
            item.m_fB = std::tan(fa[0] * ::image::c_fSvgPi / 180.0f);
         }
         else
         {
            return matrix;
         }
         matrix = matrix.multiplied_by(item);
      }
   }


   void svg_path_builder::push_point(float fX, float fY)
   {
      m_matrix.apply(fX, fY);
      m_patha.back().m_faPoint.push_back(fX);
      m_patha.back().m_faPoint.push_back(fY);
   }


   void svg_path_builder::move_to(float fX, float fY)
   {
      if (!m_patha.empty() && m_patha.back().segment_count() == 0)
      {
         m_patha.pop_back();
      }
      m_patha.emplace_back();
      m_fX = m_fStartX = fX;
      m_fY = m_fStartY = fY;
      push_point(fX, fY);
   }


   void svg_path_builder::cubic_to(float fX1, float fY1, float fX2, float fY2, float fX, float fY)
   {
      if (m_patha.empty())
      {
         move_to(m_fX, m_fY);
      }
      push_point(fX1, fY1);
      push_point(fX2, fY2);
      push_point(fX, fY);
      m_fX = fX;
      m_fY = fY;
   }


   void svg_path_builder::line_to(float fX, float fY)
   {
      float fDx = fX - m_fX;
      float fDy = fY - m_fY;
      cubic_to(m_fX + fDx / 3.0f, m_fY + fDy / 3.0f, fX - fDx / 3.0f, fY - fDy / 3.0f, fX, fY);
   }


   void svg_path_builder::quadratic_to(float fX1, float fY1, float fX, float fY)
   {
      cubic_to(m_fX + 2.0f / 3.0f * (fX1 - m_fX), m_fY + 2.0f / 3.0f * (fY1 - m_fY), fX + 2.0f / 3.0f * (fX1 - fX), fY + 2.0f / 3.0f * (fY1 - fY), fX, fY);
   }


   void svg_path_builder::close()
   {
      if (m_patha.empty())
      {
         return;
      }
      if (m_fX != m_fStartX || m_fY != m_fStartY)
      {
         line_to(m_fStartX, m_fStartY);
      }
      m_patha.back().m_bClosed = true;
      // Drawing on after a close starts a new outline at the same start point.
      float fX = m_fStartX;
      float fY = m_fStartY;
      m_patha.emplace_back();
      m_fX = m_fStartX = fX;
      m_fY = m_fStartY = fY;
      push_point(fX, fY);
   }


   // The endpoint form of an elliptical arc, turned into at most four cubic pieces.
   void svg_path_builder::arc_to(float fRx, float fRy, float fRotation, bool bLarge, bool bSweep, float fX, float fY)
   {
      float fX1 = m_fX;
      float fY1 = m_fY;
      fRx = std::fabs(fRx);
      fRy = std::fabs(fRy);
      if (fRx < 1e-6f || fRy < 1e-6f || (fX == fX1 && fY == fY1))
      {
         line_to(fX, fY);
         return;
      }
      float fPhi = fRotation * ::image::c_fSvgPi / 180.0f;
      float fCos = std::cos(fPhi);
      float fSin = std::sin(fPhi);
      float fDx = (fX1 - fX) / 2.0f;
      float fDy = (fY1 - fY) / 2.0f;
      float fX1p = fCos * fDx + fSin * fDy;
      float fY1p = -fSin * fDx + fCos * fDy;
      float fLambda = (fX1p * fX1p) / (fRx * fRx) + (fY1p * fY1p) / (fRy * fRy);
      if (fLambda > 1.0f)
      {
         fRx *= std::sqrt(fLambda);
         fRy *= std::sqrt(fLambda);
      }
      float fNum = fRx * fRx * fRy * fRy - fRx * fRx * fY1p * fY1p - fRy * fRy * fX1p * fX1p;
      float fDen = fRx * fRx * fY1p * fY1p + fRy * fRy * fX1p * fX1p;
      float fRoot = fDen > 0.0f && fNum > 0.0f ? std::sqrt(fNum / fDen) : 0.0f;
      if (bLarge == bSweep)
      {
         fRoot = -fRoot;
      }
      float fCxp = fRoot * fRx * fY1p / fRy;
      float fCyp = -fRoot * fRy * fX1p / fRx;
      float fCx = fCos * fCxp - fSin * fCyp + (fX1 + fX) / 2.0f;
      float fCy = fSin * fCxp + fCos * fCyp + (fY1 + fY) / 2.0f;
      auto angle = [](float fUx, float fUy, float fVx, float fVy)
      {
         return std::atan2(fUx * fVy - fUy * fVx, fUx * fVx + fUy * fVy);
      };
      float fTheta = angle(1.0f, 0.0f, (fX1p - fCxp) / fRx, (fY1p - fCyp) / fRy);
      float fDelta = angle((fX1p - fCxp) / fRx, (fY1p - fCyp) / fRy, (-fX1p - fCxp) / fRx, (-fY1p - fCyp) / fRy);
      if (!bSweep && fDelta > 0.0f) fDelta -= 2.0f * ::image::c_fSvgPi;
      if (bSweep && fDelta < 0.0f) fDelta += 2.0f * ::image::c_fSvgPi;
      int iPieces = (int) std::ceil(std::fabs(fDelta) / (::image::c_fSvgPi / 2.0f) - 1e-4f);
      if (iPieces < 1) iPieces = 1;
      float fStep = fDelta / (float) iPieces;
      float fHandle = 4.0f / 3.0f * std::tan(fStep / 4.0f);
      auto point_at = [&](float fAngle, float fOffset, float & fPx, float & fPy)
      {
         // The point at the angle, moved along the tangent by fOffset (in unit-circle terms).
         float fUx = std::cos(fAngle) - fOffset * std::sin(fAngle);
         float fUy = std::sin(fAngle) + fOffset * std::cos(fAngle);
         fPx = fCx + fCos * fRx * fUx - fSin * fRy * fUy;
         fPy = fCy + fSin * fRx * fUx + fCos * fRy * fUy;
      };
      for (int i = 0; i < iPieces; i++)
      {
         float fA0 = fTheta + fStep * (float) i;
         float fA1 = fA0 + fStep;
         float faP[6];
         point_at(fA0, fHandle, faP[0], faP[1]);
         point_at(fA1, -fHandle, faP[2], faP[3]);
         point_at(fA1, 0.0f, faP[4], faP[5]);
         if (i == iPieces - 1)
         {
            faP[4] = fX;
            faP[5] = fY;
         }
         cubic_to(faP[0], faP[1], faP[2], faP[3], faP[4], faP[5]);
      }
   }


   bool svg_path_builder::add_path_data(const char * p)
   {
      char chCommand = 0;
      // The last cubic or quadratic control point, for the smooth forms.
      float fControlX = 0.0f, fControlY = 0.0f;
      char chPrevious = 0;
      bool bAny = false;
      while (true)
      {
         p = skip_separators(p);
         if (!*p)
         {
            break;
         }
         if (argument_count(*p) >= 0)
         {
            chCommand = *p++;
         }
         else if (!chCommand || argument_count(chCommand) == 0)
         {
            break;
         }
         if (!bAny && (chCommand | 0x20) != 'm')
         {
            break;
         }
         int iCount = argument_count(chCommand);
         float fa[7] = {};
         bool bOk = true;
         for (int i = 0; i < iCount && bOk; i++)
         {
            if ((chCommand | 0x20) == 'a' && (i == 3 || i == 4))
            {
               bool b = false;
               bOk = read_flag(p, b);
               fa[i] = b ? 1.0f : 0.0f;
            }
            else
            {
               bOk = read_number(p, fa[i]);
            }
         }
         if (!bOk)
         {
            break;
         }
         bool bRelative = chCommand >= 'a';
         float fBaseX = bRelative ? m_fX : 0.0f;
         float fBaseY = bRelative ? m_fY : 0.0f;
         char chLower = (char) (chCommand | 0x20);
         bool bSmoothCubic = chPrevious == 'c' || chPrevious == 's';
         bool bSmoothQuadratic = chPrevious == 'q' || chPrevious == 't';
         switch (chLower)
         {
         case 'm':
            move_to(fBaseX + fa[0], fBaseY + fa[1]);
            // Pairs after a move are lines.
            chCommand = bRelative ? 'l' : 'L';
            break;
         case 'l': line_to(fBaseX + fa[0], fBaseY + fa[1]); break;
         case 'h': line_to(fBaseX + fa[0], m_fY); break;
         case 'v': line_to(m_fX, fBaseY + fa[0]); break;
         case 'c':
            fControlX = fBaseX + fa[2];
            fControlY = fBaseY + fa[3];
            cubic_to(fBaseX + fa[0], fBaseY + fa[1], fControlX, fControlY, fBaseX + fa[4], fBaseY + fa[5]);
            break;
         case 's':
         {
            float fX1 = bSmoothCubic ? 2.0f * m_fX - fControlX : m_fX;
            float fY1 = bSmoothCubic ? 2.0f * m_fY - fControlY : m_fY;
            fControlX = fBaseX + fa[0];
            fControlY = fBaseY + fa[1];
            cubic_to(fX1, fY1, fControlX, fControlY, fBaseX + fa[2], fBaseY + fa[3]);
            break;
         }
         case 'q':
            fControlX = fBaseX + fa[0];
            fControlY = fBaseY + fa[1];
            quadratic_to(fControlX, fControlY, fBaseX + fa[2], fBaseY + fa[3]);
            break;
         case 't':
            fControlX = bSmoothQuadratic ? 2.0f * m_fX - fControlX : m_fX;
            fControlY = bSmoothQuadratic ? 2.0f * m_fY - fControlY : m_fY;
            quadratic_to(fControlX, fControlY, fBaseX + fa[0], fBaseY + fa[1]);
            break;
         case 'a': arc_to(fa[0], fa[1], fa[2], fa[3] != 0.0f, fa[4] != 0.0f, fBaseX + fa[5], fBaseY + fa[6]); break;
         case 'z': close(); break;
         }
         chPrevious = chLower;
         bAny = true;
      }
      return bAny;
   }


   bool svg_path_builder::add_rectangle(float fX, float fY, float fW, float fH, float fRx, float fRy)
   {
      if (!(fW > 0.0f && fH > 0.0f))
      {
         return false;
      }
      fRx = std::fmin(std::fmax(fRx, 0.0f), fW / 2.0f);
      fRy = std::fmin(std::fmax(fRy, 0.0f), fH / 2.0f);
      if (fRx <= 0.0f || fRy <= 0.0f)
      {
         move_to(fX, fY);
         line_to(fX + fW, fY);
         line_to(fX + fW, fY + fH);
         line_to(fX, fY + fH);
         close();
         return true;
      }
      float fKx = fRx * (1.0f - c_fKappa);
      float fKy = fRy * (1.0f - c_fKappa);
      move_to(fX + fRx, fY);
      line_to(fX + fW - fRx, fY);
      cubic_to(fX + fW - fKx, fY, fX + fW, fY + fKy, fX + fW, fY + fRy);
      line_to(fX + fW, fY + fH - fRy);
      cubic_to(fX + fW, fY + fH - fKy, fX + fW - fKx, fY + fH, fX + fW - fRx, fY + fH);
      line_to(fX + fRx, fY + fH);
      cubic_to(fX + fKx, fY + fH, fX, fY + fH - fKy, fX, fY + fH - fRy);
      line_to(fX, fY + fRy);
      cubic_to(fX, fY + fKy, fX + fKx, fY, fX + fRx, fY);
      close();
      return true;
   }


   bool svg_path_builder::add_ellipse(float fCx, float fCy, float fRx, float fRy)
   {
      if (!(fRx > 0.0f && fRy > 0.0f))
      {
         return false;
      }
      float fKx = fRx * c_fKappa;
      float fKy = fRy * c_fKappa;
      move_to(fCx + fRx, fCy);
      cubic_to(fCx + fRx, fCy + fKy, fCx + fKx, fCy + fRy, fCx, fCy + fRy);
      cubic_to(fCx - fKx, fCy + fRy, fCx - fRx, fCy + fKy, fCx - fRx, fCy);
      cubic_to(fCx - fRx, fCy - fKy, fCx - fKx, fCy - fRy, fCx, fCy - fRy);
      cubic_to(fCx + fKx, fCy - fRy, fCx + fRx, fCy - fKy, fCx + fRx, fCy);
      close();
      return true;
   }


   bool svg_path_builder::add_line(float fX1, float fY1, float fX2, float fY2)
   {
      move_to(fX1, fY1);
      line_to(fX2, fY2);
      return true;
   }


   bool svg_path_builder::add_polyline(const std::vector < float > & fa, bool bClose)
   {
      if (fa.size() < 4)
      {
         return false;
      }
      move_to(fa[0], fa[1]);
      for (size_t i = 2; i + 1 < fa.size(); i += 2)
      {
         line_to(fa[i], fa[i + 1]);
      }
      if (bClose)
      {
         close();
      }
      return true;
   }


   std::vector < ::image::svg_path > svg_path_builder::take_paths()
   {
      std::vector < ::image::svg_path > patha;
      for (auto & path : m_patha)
      {
         if (path.segment_count() > 0)
         {
            patha.push_back(std::move(path));
         }
      }
      m_patha.clear();
      return patha;
   }


} // namespace image

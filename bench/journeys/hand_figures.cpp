#include "hand_figures.h"
#include "journey_driver.h"

#include <cstdio>


namespace hand
{


   namespace
   {


      std::string json_text(const std::string & str)
      {

         std::string strJson = "\"";

         for (char ch : str)
         {

            if (ch == '"' || ch == '\\')
            {

               strJson += '\\';

            }

            strJson += (unsigned char) ch < 0x20 ? ' ' : ch;

         }

         return strJson + "\"";

      }


   } // namespace


   void hand_figures::add(const std::string & strMeasure, double dMs)
   {

      for (auto & series : m_seriesa)
      {

         if (series.first == strMeasure)
         {

            series.second.push_back(dMs);

            return;

         }

      }

      m_seriesa.push_back({ strMeasure, { dMs } });

   }


   void hand_figures::fail(const std::string & strWhat, HWND hwnd)
   {

      auto str = strWhat;

      auto pixels = hwnd ? journey::client_pixels_of(hwnd) : journey::window_pixels();

      if (pixels.m_cx > 0)
      {

         const auto path = m_pathFolder / ("failure " + std::to_string(m_straFailures.size() + 1) + ".bmp");

         journey::write_bitmap(pixels, path);

         str += " (the window then: " + path.string() + ")";

      }

      std::fprintf(stderr, "%s\n", str.c_str());

      m_straFailures.push_back(str);

   }


   bool hand_figures::write(const std::filesystem::path & path) const
   {

      std::string str = "{\"series\": {";

      for (size_t i = 0; i < m_seriesa.size(); i++)
      {

         str += (i ? ", " : "") + json_text(m_seriesa[i].first) + ": [";

         for (size_t j = 0; j < m_seriesa[i].second.size(); j++)
         {

            char sz[32];

            std::snprintf(sz, sizeof(sz), "%s%.2f", j ? ", " : "", m_seriesa[i].second[j]);

            str += sz;

         }

         str += "]";

      }

      str += "}, \"failures\": [";

      for (size_t i = 0; i < m_straFailures.size(); i++)
      {

         str += (i ? ", " : "") + json_text(m_straFailures[i]);

      }

      str += "]}\n";

      auto pfile = ::_wfopen(path.c_str(), L"wb");

      if (!pfile)
      {

         return false;

      }

      const bool bWritten = std::fwrite(str.data(), 1, str.size(), pfile) == str.size();

      return std::fclose(pfile) == 0 && bWritten;

   }


} // namespace hand

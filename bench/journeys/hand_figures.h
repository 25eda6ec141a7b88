#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>


namespace hand
{


   // Each measure's times in milliseconds, in the order taken (below 0: the change never
   // showed), and what went wrong, with the window as it showed then, pictured into the folder;
   // written as JSON for the table's script.
   class hand_figures
   {
   public:


      std::filesystem::path m_pathFolder;
      std::vector < std::pair < std::string, std::vector < double > > > m_seriesa;
      std::vector < std::string > m_straFailures;


      explicit hand_figures(const std::filesystem::path & pathFolder) : m_pathFolder(pathFolder) {}

      void add(const std::string & strMeasure, double dMs);
      void fail(const std::string & strWhat, HWND hwnd = nullptr);
      bool write(const std::filesystem::path & path) const;


   };


} // namespace hand

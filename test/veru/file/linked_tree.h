#pragma once

#include "temporary_folder.h"

#include <cstdlib>
#include <filesystem>
#include <string>


// A tree with folder links: src/a.txt, src/sub/b.txt, src/sub/up -> .. and loop -> loop.
// Natively it is made in the given folder. Under Wine a program cannot make a link
// (CreateSymbolicLinkW answers success and makes nothing; a junction is refused with error 50),
// yet a Unix link shows as a linked folder (directory and reparse point) and is followed: the
// folder link check (check_linked_tree.py) makes the tree on the Linux side and names it in
// VESTREL_LINKED_TREE. Empty when there is none.
inline std::filesystem::path linked_tree(const temporary_folder & folder)
{

#ifdef _WIN32

   auto psz = std::getenv("VESTREL_LINKED_TREE");

   if (!psz || !*psz)
   {

      return {};

   }

   std::string str = std::string("Z:") + psz;

   for (auto & ch : str)
   {

      ch = ch == '/' ? '\\' : ch;

   }

   return std::filesystem::path(str);

#else

   std::filesystem::create_directories(folder.m_path / "src" / "sub");

   folder.write("src/a.txt", "a");

   folder.write("src/sub/b.txt", "b");

   std::filesystem::create_directory_symlink("..", folder.m_path / "src" / "sub" / "up");

   std::filesystem::create_directory_symlink("loop", folder.m_path / "loop");

   return folder.m_path;

#endif

}

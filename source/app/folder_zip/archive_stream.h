#pragma once


struct zlib_filefunc64_def_s;
namespace file { class file; }


namespace folder_zip
{


   // The archive library's stream over a framework file: the library opens nothing by name,
   // and an exception of the file becomes the stream's error, so that the library reports it.
   struct archive_stream
   {
      ::file::file * m_pfile = nullptr;
      int m_iError = 0;
   };


   void fill_archive_functions(::zlib_filefunc64_def_s * pdef, ::folder_zip::archive_stream * pstream);


} // namespace folder_zip

#include "folder_zip/archive_stream.h"

#include "veru/file/file.h"

#include <minizip/ioapi.h>


namespace
{


   ::folder_zip::archive_stream * stream_of(voidpf stream)
   {
      return (::folder_zip::archive_stream *) stream;
   }


   voidpf ZCALLBACK open_stream(voidpf opaque, const void *, int)
   {
      return opaque;
   }


   uLong ZCALLBACK read_stream(voidpf, voidpf stream, void * buf, uLong size)
   {
      auto pstream = stream_of(stream);
      try
      {
         auto iRead = pstream->m_pfile->read(buf, (memsize) size);
         return iRead > 0 ? (uLong) iRead : 0;
      }
      catch (...)
      {
         pstream->m_iError = 1;
         return 0;
      }
   }


   uLong ZCALLBACK write_stream(voidpf, voidpf stream, const void * buf, uLong size)
   {
      auto pstream = stream_of(stream);
      try
      {
         pstream->m_pfile->write(buf, (memsize) size);
         return size;
      }
      catch (...)
      {
         pstream->m_iError = 1;
         return 0;
      }
   }


   ZPOS64_T ZCALLBACK tell_stream(voidpf, voidpf stream)
   {
      auto pstream = stream_of(stream);
      try
      {
         return (ZPOS64_T) pstream->m_pfile->get_position();
      }
      catch (...)
      {
         pstream->m_iError = 1;
         return (ZPOS64_T) -1;
      }
   }


   long ZCALLBACK seek_stream(voidpf, voidpf stream, ZPOS64_T offset, int origin)
   {
      auto pstream = stream_of(stream);
      try
      {
         pstream->m_pfile->translate((memsize) offset, (::file::enum_seek) origin);
         return 0;
      }
      catch (...)
      {
         pstream->m_iError = 1;
         return -1;
      }
   }


   // The file stays open: its owner holds it. Zero, so that the library's own close succeeds.
   int ZCALLBACK close_stream(voidpf, voidpf)
   {
      return 0;
   }


   int ZCALLBACK error_stream(voidpf, voidpf stream)
   {
      return stream_of(stream)->m_iError;
   }


} // namespace


namespace folder_zip
{


   void fill_archive_functions(::zlib_filefunc64_def_s * pdef, ::folder_zip::archive_stream * pstream)
   {

      pdef->zopen64_file = &open_stream;
      pdef->zread_file = &read_stream;
      pdef->zwrite_file = &write_stream;
      pdef->ztell64_file = &tell_stream;
      pdef->zseek64_file = &seek_stream;
      pdef->zclose_file = &close_stream;
      pdef->zerror_file = &error_stream;
      pdef->opaque = pstream;

   }


} // namespace folder_zip

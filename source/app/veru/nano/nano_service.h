#pragma once


#include "veru/nano/graphics/graphics.h"
#include "veru/object/particle.h"
#include "veru/string/string_fwd.h"


namespace file { class file; class path; }
template < typename SIGNATURE >
class function;


// The interfaces of the nano services; their operations and implementations are the
// subsystems' that provide them (components "nano_archive", "nano_graphics", ...).
// The graphics department has a header of its own.
namespace nano
{


   namespace archive
   {


      // Unpacks tar streams (ustar, pax and GNU long names) below a folder.
      class archive :
         virtual public ::particle
      {
      public:


         // Every entry is checked before anything is written: an absolute name, a drive letter,
         // a ".." component or a link leading out of the folder refuses the whole stream. Links
         // inside it become copies of the file they name. The function hears each name written.
         virtual void untar(const ::file::path & pathFolder, ::file::file * pfileTar, const ::function < void(const ::scoped_string &) > & functionExtracted);


      };


   } // namespace archive
   namespace http
   {


      class get;


      // Performs GET records: fills their status, headers and body.
      class http :
         virtual public ::particle
      {
      public:


         virtual void perform(::nano::http::get * pget);


      };


   } // namespace http
   namespace idn
   {


      // International domain names; this default answers every text unchanged.
      class idn :
         virtual public ::particle
      {
      public:


         virtual ::string to_ascii(const ::scoped_string & scopedstrHost);
         virtual ::string to_unicode(const ::scoped_string & scopedstrHost);


      };


   } // namespace idn

   namespace speech
   {

      // The platform's speech: the speaking component answers; nothing is said here.
      class speech :
         virtual public ::particle
      {
      public:

         virtual void speak(const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB, int iFlag);

      };

   } // namespace speech


} // namespace nano

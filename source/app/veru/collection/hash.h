#pragma once


#include "veru/string/string_fwd.h"

#include <type_traits>


class atom;

template < typename T >
class pointer;


namespace collection
{


   // The hash (bucket index = hash mod bucket count) and the equality of a key type.
   template < typename KEY, typename = void >
   class key_traits;


   // Integers, enumerations and pointers: the low 32 bits; equal when the whole value is.
   template < typename KEY >
   class key_traits < KEY, std::enable_if_t < std::is_integral_v < KEY > || std::is_enum_v < KEY > || std::is_pointer_v < KEY > > >
   {
   public:

      static unsigned int hash(KEY key)
      {

         return (unsigned int) (unsigned long long) key;

      }

      static bool equals(KEY key1, KEY key2) { return key1 == key2; }

   };


   // Floating-point keys: the bits of the value, with both zeros alike so that equal keys hash alike.
   template < typename KEY >
   class key_traits < KEY, std::enable_if_t < std::is_floating_point_v < KEY > > >
   {
   public:

      static unsigned int hash(KEY key)
      {

         if (key == 0)
         {
            return 0;
         }

         double d = (double) key;

         unsigned long long u;

         __builtin_memcpy(&u, &d, sizeof(u));

         return (unsigned int) (u ^ (u >> 32));

      }

      static bool equals(KEY key1, KEY key2) { return key1 == key2; }

   };


   template < typename KEY >
   using has_cx_cy = decltype(KEY::cx, KEY::cy, void());


   // Sizes {cx, cy}: cy XOR (cx shifted left by 16).
   template < typename KEY >
   class key_traits < KEY, std::enable_if_t < std::is_class_v < KEY >, has_cx_cy < KEY > > >
   {
   public:

      static unsigned int hash(const KEY & key) { return (unsigned int) key.cy ^ ((unsigned int) key.cx << 16); }

      static bool equals(const KEY & key1, const KEY & key2) { return key1.cx == key2.cx && key1.cy == key2.cy; }

   };


   // Counted references: by the address they hold, as the plain pointer.
   template < typename TYPE >
   class key_traits < ::pointer < TYPE > >
   {
   public:

      static unsigned int hash(const ::pointer < TYPE > & p) { return key_traits < TYPE * >::hash(p.m_p); }

      static bool equals(const ::pointer < TYPE > & p1, const ::pointer < TYPE > & p2) { return p1.m_p == p2.m_p; }

   };


   // Text keys: h = h * 32 + c over the bytes taken as signed; same length and bytes are equal.
   template < >
   class key_traits < ::string >
   {
   public:

      static unsigned int hash(const ::string & str);

      static bool equals(const ::string & str1, const ::string & str2);

   };


   // Atoms: their own hash and equality.
   template < >
   class key_traits < ::atom >
   {
   public:

      static unsigned int hash(const ::atom & atom);

      static bool equals(const ::atom & atom1, const ::atom & atom2);

   };


   // The string hash over a byte range, for callers that hold raw text.
   unsigned int string_hash(const char * pszBegin, const char * pszEnd);


} // namespace collection

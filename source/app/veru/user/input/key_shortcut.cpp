#include "veru/user/input/key_shortcut.h"

#include <cstring>


namespace
{


   bool is_between(::user::enum_key ekey, ::user::enum_key ekeyFirst, ::user::enum_key ekeyLast)
   {

      return ekey >= ekeyFirst && ekey <= ekeyLast;

   }


   ::string one_character_text(char ch)
   {

      return ::string(&ch, 1);

   }


   // The number after the "F", read as far as it has digits.
   ::user::enum_key function_key_of(const char * pszNumber)
   {

      int iNumber = 0;

      for (; *pszNumber >= '0' && *pszNumber <= '9'; pszNumber++)
      {

         iNumber = iNumber * 10 + (*pszNumber - '0');

         if (iNumber > 24)
         {

            return ::user::e_key_none;

         }

      }

      if (iNumber < 1)
      {

         return ::user::e_key_none;

      }

      return (::user::enum_key) (::user::e_key_f1 + iNumber - 1);

   }


   ::user::enum_key character_key_of(char ch)
   {

      if (ch >= '0' && ch <= '9')
      {

         return (::user::enum_key) (::user::e_key_0 + (ch - '0'));

      }

      if (ch >= 'a' && ch <= 'z')
      {

         return (::user::enum_key) (::user::e_key_a + (ch - 'a'));

      }

      if (ch >= 'A' && ch <= 'Z')
      {

         return (::user::enum_key) (::user::e_key_a + (ch - 'A'));

      }

      switch (ch)
      {
      case ' ':
         return ::user::e_key_space;
      case '+':
         return ::user::e_key_plus;
      case '-':
         return ::user::e_key_minus;
      default:
         return ::user::e_key_none;
      }

   }


   // Each removal starts the search again from the beginning: taking a word out may join the
   // text around it into another occurrence.
   bool erase_every(::string & str, const char * pszWord)
   {

      auto iWordLength = (long long) ::strlen(pszWord);

      bool bFound = false;

      while (true)
      {

         auto psz = str.c_str();

         auto pszFound = ::strstr(psz, pszWord);

         if (!pszFound)
         {

            return bFound;

         }

         str.erase(pszFound - psz, iWordLength);

         bFound = true;

      }

   }


} // namespace


::string key_shortcut_text(::user::enum_key ekey)
{

   if (is_between(ekey, ::user::e_key_0, ::user::e_key_9))
   {

      return one_character_text((char) ('0' + (ekey - ::user::e_key_0)));

   }

   if (is_between(ekey, ::user::e_key_a, ::user::e_key_z))
   {

      return one_character_text((char) ('A' + (ekey - ::user::e_key_a)));

   }

   if (is_between(ekey, ::user::e_key_f1, ::user::e_key_f24))
   {

      ::string str;

      str.format("F%d", (int) (ekey - ::user::e_key_f1 + 1));

      return str;

   }

   switch (ekey)
   {
   case ::user::e_key_space:
      return " ";
   case ::user::e_key_second_plus:
      return "+";
   case ::user::e_key_second_minus:
      return "-";
   default:
      return {};
   }

}


::user::enum_key parse_key_text(const ::string & str)
{

   auto psz = str.c_str();

   auto iLength = str.length();

   if (iLength >= 2 && psz[0] == 'F')
   {

      return function_key_of(psz + 1);

   }

   if (iLength != 1)
   {

      return ::user::e_key_none;

   }

   return character_key_of(psz[0]);

}


::user::enum_key parse_key_shortcut(const ::string & str)
{

   struct modifier_word { const char * m_pszWord; ::user::enum_key m_ekeyModifier; };

   // Searched in this order: taking one word out can join the text around it into a later one.
   static const modifier_word s_modifierworda[] =
   {
      { "CONTROL+", ::user::e_key_control },
      { "ALT+", ::user::e_key_alt },
      { "SHIFT+", ::user::e_key_shift },
      { "COMMAND+", ::user::e_key_command },
   };

   ::string strKey(str);

   long long iModifiers = 0;

   for (auto & modifierword : s_modifierworda)
   {

      if (erase_every(strKey, modifierword.m_pszWord))
      {

         iModifiers |= modifierword.m_ekeyModifier;

      }

   }

   return (::user::enum_key) (parse_key_text(strKey) | iModifiers);

}

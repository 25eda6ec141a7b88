#pragma once


namespace color
{


   // The framework's 8-bit colour value.
   class color
   {
   public:

      unsigned char m_uchRed = 0;
      unsigned char m_uchGreen = 0;
      unsigned char m_uchBlue = 0;
      unsigned char m_uchAlpha = 255;

      constexpr color() = default;
      constexpr color(unsigned char uchRed, unsigned char uchGreen, unsigned char uchBlue, unsigned char uchAlpha = 255) :
         m_uchRed(uchRed), m_uchGreen(uchGreen), m_uchBlue(uchBlue), m_uchAlpha(uchAlpha) {}

      friend constexpr bool operator == (const color &, const color &) = default;

   };


   // Hue, lightness and saturation, each in [0, 1]; hue 1 is a full turn.
   class hls
   {
   public:

      double m_dHue = 0.0;
      double m_dLightness = 0.0;
      double m_dSaturation = 0.0;

   };


   class hsv
   {
   public:

      double m_dHue = 0.0;
      double m_dSaturation = 0.0;
      double m_dValue = 0.0;

   };


} // namespace color

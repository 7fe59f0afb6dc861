#include "talvenor1.h"

#include "convert.h"
#include "settingsform.h"

void TFrmTal1::LoadSettings()
{
    if (!FileExists(settingsPath))
        return;
    // Not guarded: a file that is there but cannot be read stops the start-up.
    LoadSettingsFile(settings, settingsPath);
    try {
        // Each value is applied before the next is read, so exactly the values
        // before the first bad number take effect.
        Memo1->SetColor(StrToInt(settings.GetValue("Color")));
        TFont font = Memo1->Font();
        font.CharSet = static_cast<unsigned char>(StrToInt(settings.GetValue("FCharSet")) & 0xFF);
        Memo1->SetFont(font);
        font.Color = StrToInt(settings.GetValue("FColor"));
        Memo1->SetFont(font);
        font.Name = AnsiToWide(settings.GetValue("FName"));
        Memo1->SetFont(font);
        font.SetSize(StrToInt(settings.GetValue("FSize")));
        Memo1->SetFont(font);
        RefreshTextMenu();
    } catch (const std::exception &) {
        // A missing or bad number keeps the form's values from there on, silently.
    }
}

void TFrmTal1::SaveSettings()
{
    settings.SetValue("Width", IntToStr(Width()));
    settings.SetValue("Height", IntToStr(Height()));
    settings.SetValue("Left", IntToStr(Left()));
    settings.SetValue("Top", IntToStr(Top()));
    const TFont &font = Memo1->Font();
    settings.SetValue("Color", IntToStr(Memo1->Color()));
    // The font holds its set in one byte; the file has it signed.
    settings.SetValue("FCharSet", IntToStr(static_cast<signed char>(font.CharSet)));
    settings.SetValue("FColor", IntToStr(font.Color));
    // An empty name removes the line.
    settings.SetValue("FName", WideToAnsi(font.Name));
    settings.SetValue("FSize", IntToStr(font.Size()));
    settings.Sort();
    SaveSettingsFile(settings, settingsPath);
}

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>CommandLine</name>
    <message>
        <source>unknown option &apos;%1&apos; (see mirelo --help)</source>
        <extracomment>%1 is what the player typed; the option names stay as they are.</extracomment>
        <translation>bilinmeyen seçenek “%1” (bkz. mirelo --help)</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos; (see mirelo --help)</source>
        <extracomment>%1 is what the player typed; the option names stay as they are.</extracomment>
        <translation>beklenmeyen argüman “%1” (bkz. mirelo --help)</translation>
    </message>
    <message>
        <source>Usage: mirelo [--data-dir]
Find the pool ball that is shown twice on the board.

  --data-dir  keep the hall of fame (HISCORE.DAT) in $XDG_DATA_HOME/mirelo,
              by default ~/.local/share/mirelo, instead of the current
              directory; a missing one is created, and ~/HISCORE.DAT is
              copied into it once. The desktop menu starts the game so.
  --help      print this help and exit
  --version   print the version and exit
</source>
        <extracomment>What mirelo --help prints. The option names, HISCORE.DAT and the paths stay as they are; keep the lines within 80 columns and the descriptions aligned.</extracomment>
        <translation>Kullanım: mirelo [--data-dir]
Tahtada iki kez gösterilen bilardo topunu bulun.

  --data-dir  rekorları (HISCORE.DAT) geçerli dizin yerine
              $XDG_DATA_HOME/mirelo içinde tut, öntanımlı olarak
              ~/.local/share/mirelo; eksik dizin oluşturulur ve
              ~/HISCORE.DAT bir kez içine kopyalanır. Masaüstü menüsü
              oyunu böyle başlatır.
  --help      bu yardımı yazdır ve çık
  --version   sürümü yazdır ve çık
</translation>
    </message>
</context>
<context>
    <name>FileErrors</name>
    <message>
        <source>Invalid filename</source>
        <translation>Geçersiz dosya adı</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Dosya bulunamadı</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Çok fazla açık dosya</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disk dolu</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Dosya erişimi reddedildi</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <extracomment>%1 is the system&apos;s error number.</extracomment>
        <translation>G/Ç hatası %1</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Dosya sonunun ötesinde okuma</translation>
    </message>
    <message>
        <source>The high-score file is in use by another program; try again</source>
        <translation>Rekor dosyası başka bir program tarafından kullanılıyor; yeniden deneyin</translation>
    </message>
</context>
<context>
    <name>PlayerDataDirectory</name>
    <message>
        <source>cannot use %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a directory or a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>%1 kullanılamıyor</translation>
    </message>
    <message>
        <source>cannot create %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a directory or a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>%1 oluşturulamıyor</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>%1 okunamıyor</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>%1 yazılamıyor</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <extracomment>The reason after &quot;cannot open a display:&quot;; the variables&apos; names stay as they are.</extracomment>
        <translation>ne DISPLAY ne de WAYLAND_DISPLAY ayarlanmış</translation>
    </message>
    <message>
        <source>cannot open a display: %1</source>
        <extracomment>%1 is the reason, from this catalogue or from Qt.</extracomment>
        <translation>ekran açılamıyor: %1</translation>
    </message>
    <message>
        <source>no data directory: neither XDG_DATA_HOME nor HOME is an absolute path</source>
        <extracomment>The variables&apos; names stay as they are.</extracomment>
        <translation>veri dizini yok: ne XDG_DATA_HOME ne de HOME mutlak bir yol</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unknown error</source>
        <extracomment>The error box&apos;s text for a failure that carries no message.</extracomment>
        <translation>Bilinmeyen hata</translation>
    </message>
</context>
<context>
    <name>TForm</name>
    <message>
        <source>This screen is too small for the whole window: it is shown as small as its text can still be read, and part of it may lie off the screen.</source>
        <extracomment>Shown once when even the smallest readable size of the window is larger than the screen.</extracomment>
        <translation>Bu ekran pencerenin tamamı için çok küçük: pencere, metni hâlâ okunabilecek en küçük boyutta gösterilir ve bir kısmı ekranın dışında kalabilir.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Hall of fame</source>
        <translation>Rekorlar</translation>
    </message>
    <message>
        <source>New Highscore! Type your name and click OK.</source>
        <extracomment>Over the name box after a game whose total takes a place; OK is the button beside it.</extracomment>
        <translation>Yeni rekor! Adınızı yazın ve Tamam’a tıklayın.</translation>
    </message>
    <message>
        <source>Your score: %1</source>
        <extracomment>Above the board after the game; %1 is the final score.</extracomment>
        <translation>Puanınız: %1</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Duraklat</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Çıkış</translation>
    </message>
    <message>
        <source>New game</source>
        <translation>Yeni oyun</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Pause (%1)</source>
        <extracomment>The Pause button&apos;s tooltip; %1 is its key, named by the desktop.</extracomment>
        <translation>Duraklat (%1)</translation>
    </message>
    <message>
        <source>New game (%1)</source>
        <extracomment>The New game button&apos;s tooltip; %1 is its key, named by the desktop.</extracomment>
        <translation>Yeni oyun (%1)</translation>
    </message>
    <message>
        <source>Exit (%1)</source>
        <extracomment>The Exit button&apos;s tooltip; %1 is its key, named by the desktop.</extracomment>
        <translation>Çıkış (%1)</translation>
    </message>
    <message>
        <source>Store your name (%1)</source>
        <extracomment>The OK button&apos;s tooltip beside the name box; %1 is its key, named by the desktop.</extracomment>
        <translation>Adınızı kaydedin (%1)</translation>
    </message>
    <message>
        <source>Total</source>
        <extracomment>Screen readers: the name of the number that shows the game&apos;s total so far.</extracomment>
        <translation>Toplam</translation>
    </message>
    <message>
        <source>Your score</source>
        <extracomment>Screen readers: the name of the game&apos;s final score.</extracomment>
        <translation>Puanınız</translation>
    </message>
    <message>
        <source>Place %1</source>
        <extracomment>Screen readers: the name of a total in the hall of fame; %1 is its place, 1 to 5.</extracomment>
        <translation>%1. sıra</translation>
    </message>
    <message>
        <source>Sound</source>
        <extracomment>Screen readers: the name of the box that switches the sounds on and off.</extracomment>
        <translation>Ses</translation>
    </message>
    <message>
        <source>Turn %1</source>
        <extracomment>Screen readers: the name of a turn&apos;s points in the turn column; %1 is the turn, 1 to 15.</extracomment>
        <translation>%1. tur</translation>
    </message>
    <message numerus="yes">
        <source>Turn %1: %n points, total %2.</source>
        <extracomment>Screen readers, on T: %1 is the turn (1 to 15), %n the turn&apos;s points left, %2 the total.</extracomment>
        <translation>
            <numerusform>%1. tur: %n puan, toplam %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Ball %1</source>
        <extracomment>Screen readers: a tile&apos;s name after the ball it shows; %1 is the ball&apos;s number, 1 to 15.</extracomment>
        <translation>Top %1</translation>
    </message>
    <message numerus="yes">
        <source>Hit: %n points. Your score: %1.</source>
        <extracomment>Screen readers, on the game&apos;s last hit: %n the hit&apos;s points, %1 the final score.</extracomment>
        <translation>
            <numerusform>İsabet: %n puan. Puanınız: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Hit: %n points, total %1. %2.</source>
        <extracomment>Screen readers, on a hit: %n the hit&apos;s points, %1 the new total, %2 the next ball under the frame (&quot;Ball 3&quot;).</extracomment>
        <translation>
            <numerusform>İsabet: %n puan, toplam %1. %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Miss: %n points left.</source>
        <extracomment>Screen readers, on a wrong click: %n the turn&apos;s points left.</extracomment>
        <translation>
            <numerusform>Iska: %n puan kaldı.</numerusform>
        </translation>
    </message>
    <message>
        <source>Paused. The hall of fame shows.</source>
        <extracomment>Screen readers, when Pause is pressed while the board shows.</extracomment>
        <translation>Duraklatıldı. Rekorlar gösteriliyor.</translation>
    </message>
    <message>
        <source>Playing on.</source>
        <extracomment>Screen readers, when Pause is pressed again.</extracomment>
        <translation>Oyun sürüyor.</translation>
    </message>
    <message>
        <source>The hall of fame cannot store the character “%1”.</source>
        <extracomment>Said by the name box when the player types a character that the hall of fame&apos;s file (Windows-1250) cannot hold; %1 is that character.</extracomment>
        <translation>Rekorlar “%1” karakterini saklayamaz.</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bg_BG">
<context>
    <name>CommandLine</name>
    <message>
        <source>unknown option &apos;%1&apos; (see mirelo --help)</source>
        <extracomment>%1 is what the player typed; the option names stay as they are.</extracomment>
        <translation>непозната опция „%1“ (вижте mirelo --help)</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos; (see mirelo --help)</source>
        <extracomment>%1 is what the player typed; the option names stay as they are.</extracomment>
        <translation>неочакван аргумент „%1“ (вижте mirelo --help)</translation>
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
        <translation>Употреба: mirelo [--data-dir]
Намерете билярдната топка, която е показана два пъти на дъската.

  --data-dir  пазене на рекордите (HISCORE.DAT) в $XDG_DATA_HOME/mirelo,
              по подразбиране ~/.local/share/mirelo, вместо в текущата
              папка; липсваща папка се създава, а ~/HISCORE.DAT се
              копира в нея веднъж. Така менюто на работния плот стартира
              играта.
  --help      извеждане на тази помощ и изход
  --version   извеждане на версията и изход
</translation>
    </message>
</context>
<context>
    <name>FileErrors</name>
    <message>
        <source>Invalid filename</source>
        <translation>Неправилно име на файл</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Файлът не е намерен</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Твърде много отворени файлове</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Дискът е пълен</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Достъпът до файла е отказан</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <extracomment>%1 is the system&apos;s error number.</extracomment>
        <translation>Входно-изходна грешка %1</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Четене след края на файла</translation>
    </message>
    <message>
        <source>The high-score file is in use by another program; try again</source>
        <translation>Файлът с рекордите се използва от друга програма; опитайте отново</translation>
    </message>
</context>
<context>
    <name>PlayerDataDirectory</name>
    <message>
        <source>cannot use %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a directory or a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>не може да се използва %1</translation>
    </message>
    <message>
        <source>cannot create %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a directory or a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>не може да се създаде %1</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>не може да се прочете %1</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>не може да се запише %1</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <extracomment>The reason after &quot;cannot open a display:&quot;; the variables&apos; names stay as they are.</extracomment>
        <translation>не е зададена нито DISPLAY, нито WAYLAND_DISPLAY</translation>
    </message>
    <message>
        <source>cannot open a display: %1</source>
        <extracomment>%1 is the reason, from this catalogue or from Qt.</extracomment>
        <translation>не може да се отвори дисплей: %1</translation>
    </message>
    <message>
        <source>no data directory: neither XDG_DATA_HOME nor HOME is an absolute path</source>
        <extracomment>The variables&apos; names stay as they are.</extracomment>
        <translation>няма папка за данни: нито XDG_DATA_HOME, нито HOME е абсолютен път</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unknown error</source>
        <extracomment>The error box&apos;s text for a failure that carries no message.</extracomment>
        <translation>Неизвестна грешка</translation>
    </message>
</context>
<context>
    <name>TForm</name>
    <message>
        <source>This screen is too small for the whole window: it is shown as small as its text can still be read, and part of it may lie off the screen.</source>
        <extracomment>Shown once when even the smallest readable size of the window is larger than the screen.</extracomment>
        <translation>Този екран е твърде малък за целия прозорец: прозорецът е показан толкова малък, колкото позволява четенето на текста му, и част от него може да излиза извън екрана.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Hall of fame</source>
        <translation>Рекорди</translation>
    </message>
    <message>
        <source>New Highscore! Type your name and click OK.</source>
        <extracomment>Over the name box after a game whose total takes a place; OK is the button beside it.</extracomment>
        <translation>Нов рекорд! Въведете името си и натиснете „Добре“.</translation>
    </message>
    <message>
        <source>Your score: %1</source>
        <extracomment>Above the board after the game; %1 is the final score.</extracomment>
        <translation>Вашият резултат: %1</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Изход</translation>
    </message>
    <message>
        <source>New game</source>
        <translation>Нова игра</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Добре</translation>
    </message>
    <message>
        <source>Pause (%1)</source>
        <extracomment>The Pause button&apos;s tooltip; %1 is its key, named by the desktop.</extracomment>
        <translation>Пауза (%1)</translation>
    </message>
    <message>
        <source>New game (%1)</source>
        <extracomment>The New game button&apos;s tooltip; %1 is its key, named by the desktop.</extracomment>
        <translation>Нова игра (%1)</translation>
    </message>
    <message>
        <source>Exit (%1)</source>
        <extracomment>The Exit button&apos;s tooltip; %1 is its key, named by the desktop.</extracomment>
        <translation>Изход (%1)</translation>
    </message>
    <message>
        <source>Store your name (%1)</source>
        <extracomment>The OK button&apos;s tooltip beside the name box; %1 is its key, named by the desktop.</extracomment>
        <translation>Запазване на името (%1)</translation>
    </message>
    <message>
        <source>Total</source>
        <extracomment>Screen readers: the name of the number that shows the game&apos;s total so far.</extracomment>
        <translation>Общо</translation>
    </message>
    <message>
        <source>Your score</source>
        <extracomment>Screen readers: the name of the game&apos;s final score.</extracomment>
        <translation>Вашият резултат</translation>
    </message>
    <message>
        <source>Place %1</source>
        <extracomment>Screen readers: the name of a total in the hall of fame; %1 is its place, 1 to 5.</extracomment>
        <translation>Място %1</translation>
    </message>
    <message>
        <source>Sound</source>
        <extracomment>Screen readers: the name of the box that switches the sounds on and off.</extracomment>
        <translation>Звук</translation>
    </message>
    <message>
        <source>Turn %1</source>
        <extracomment>Screen readers: the name of a turn&apos;s points in the turn column; %1 is the turn, 1 to 15.</extracomment>
        <translation>Ход %1</translation>
    </message>
    <message numerus="yes">
        <source>Turn %1: %n points, total %2.</source>
        <extracomment>Screen readers, on T: %1 is the turn (1 to 15), %n the turn&apos;s points left, %2 the total.</extracomment>
        <translation>
            <numerusform>Ход %1: %n точка, общо %2.</numerusform>
            <numerusform>Ход %1: %n точки, общо %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Ball %1</source>
        <extracomment>Screen readers: a tile&apos;s name after the ball it shows; %1 is the ball&apos;s number, 1 to 15.</extracomment>
        <translation>Топка %1</translation>
    </message>
    <message numerus="yes">
        <source>Hit: %n points. Your score: %1.</source>
        <extracomment>Screen readers, on the game&apos;s last hit: %n the hit&apos;s points, %1 the final score.</extracomment>
        <translation>
            <numerusform>Попадение: %n точка. Вашият резултат: %1.</numerusform>
            <numerusform>Попадение: %n точки. Вашият резултат: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Hit: %n points, total %1. %2.</source>
        <extracomment>Screen readers, on a hit: %n the hit&apos;s points, %1 the new total, %2 the next ball under the frame (&quot;Ball 3&quot;).</extracomment>
        <translation>
            <numerusform>Попадение: %n точка, общо %1. %2.</numerusform>
            <numerusform>Попадение: %n точки, общо %1. %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Miss: %n points left.</source>
        <extracomment>Screen readers, on a wrong click: %n the turn&apos;s points left.</extracomment>
        <translation>
            <numerusform>Пропуск: остава %n точка.</numerusform>
            <numerusform>Пропуск: остават %n точки.</numerusform>
        </translation>
    </message>
    <message>
        <source>Paused. The hall of fame shows.</source>
        <extracomment>Screen readers, when Pause is pressed while the board shows.</extracomment>
        <translation>Пауза. Показани са рекордите.</translation>
    </message>
    <message>
        <source>Playing on.</source>
        <extracomment>Screen readers, when Pause is pressed again.</extracomment>
        <translation>Играта продължава.</translation>
    </message>
    <message>
        <source>The hall of fame cannot store the character “%1”.</source>
        <extracomment>Said by the name box when the player types a character that the hall of fame&apos;s file (Windows-1250) cannot hold; %1 is that character.</extracomment>
        <translation>В рекордите не може да се запише знакът „%1“.</translation>
    </message>
</context>
</TS>
